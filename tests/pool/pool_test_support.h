// What the pool's screen tests share: a season directory of the test's own with the shipped
// files and an empty schedule, the headless screen set up as gvn_135 sets it up, scripted clicks
// and answers, and readers of the user list and of what the screens stored.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "season/codes.h"
#include "season/records.h"
#include "season/tables.h"
#include "season/users.h"
#include "storage/dbf_table.h"
#include "tests/support/program_screen.h"
#include "tests/support/season_directory.h"
#include "tests/support/test_directory.h"

namespace pool_test {

namespace fs = std::filesystem;
using Record = std::map<std::string, std::string>;

inline std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the user list as given, each line ended by CR LF.
inline void WriteUserFile(const std::vector<std::string>& lines) {
  std::ofstream out(season::kUserFile, std::ios::binary);
  for (const std::string& line : lines) out << line << "\r\n";
}

// Every record of a table, each as field name (upper case, as stored) to field text.
inline std::vector<Record> ReadRecords(const std::string& file) {
  std::vector<Record> records;
  DbfTable table = Open(file);
  for (int32_t n = 1; n <= table.RecordCount(); ++n) {
    table.GoToRecord(n);
    Record record;
    for (int f = 1; f <= table.FieldCount(); ++f) record[table.FieldName(f)] = table.GetField(f);
    records.push_back(record);
  }
  table.Close();
  return records;
}

// Every file under a directory, by its path below it, with its bytes.
inline std::map<std::string, std::string> DirectoryFiles(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    files[fs::relative(entry.path(), dir).string()] = FileBytes(entry.path());
  }
  return files;
}

// A game of the schedule for the fixture: week, the two team codes, favourite, spread, total.
inline void AddGame(const std::string& week, int home, int visitor, int favourite = 0,
                    const std::string& spread = "03.5", const std::string& total = "41.0") {
  season::Game game = season::NewGame(week, season::TwoDigitCode(home), season::TwoDigitCode(visitor));
  game.favorite = season::TwoDigitCode(favourite != 0 ? favourite : home);
  game.spread = spread;
  game.over_under = total;
  season::AppendGame(game);
}

// A season directory of the test's own, with the screen set up as the main program sets it up.
class PoolScreenTest : public gvn_test::TestDirectory {
 protected:
  void SetUp() override {
    gvn_test::TestDirectory::SetUp();
    gvn_test::CopyShippedFiles(dir_);
    season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields);
    season::CreateUserList();
    gvn_test::SetUpProgramScreen();
  }
  platform::HeadlessMachine& machine() { return scope_.machine(); }

  // A click as a person makes it: the cursor comes to the point, then the button goes down and up.
  void Click(int x, int y, int buttons = 1) {
    machine().QueueMove(x, y);
    machine().QueueClick(x, y, buttons);
  }
  // A line typed and ended with Enter.
  void Answer(const std::string& typed) {
    machine().QueueText(typed);
    machine().QueueKey(13);
  }
  // The week selector's button of a season week 1-15.
  void ClickWeek(int week) { Click(320, 20 * week + 71); }

  // Runs a screen on the queued script. True when it returned by itself; false when it still
  // waited for input as the script ran out.
  static bool RunsToEnd(const std::function<void()>& screen) {
    try {
      screen();
    } catch (const platform::ScriptExhausted&) {
      return false;
    }
    return true;
  }

  // The refusal beeps sounded so far.
  int RefusalBeeps() {
    int beeps = 0;
    for (const platform::Tone& tone : machine().Tones())
      beeps += tone.frequency_hz == 220 && tone.milliseconds == 200;
    return beeps;
  }

  platform::HeadlessScope scope_;
};

}  // namespace pool_test
