// What the pool's screen tests share: a season directory of the test's own with the shipped
// files, an empty schedule and user list, the headless screen set up as gvn_135 sets it up,
// scripted answers, and a look at every file the screens left.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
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
#include "tests/support/files.h"
#include "tests/support/headless_script.h"
#include "tests/support/season_files.h"
#include "tests/support/screen_test.h"

namespace pool_test {

namespace fs = std::filesystem;

// Every file under a directory, by its path below it, with its bytes.
inline std::map<std::string, std::string> DirectoryFiles(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    files[fs::relative(entry.path(), dir).string()] = gvn_test::ReadFile(entry.path());
  }
  return files;
}

// A season directory of the test's own, with the screen set up as the main program sets it up.
class PoolScreenTest : public gvn_test::ScreenTest {
 protected:
  void SetUp() override {
    CopyShippedFiles();
    season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields);
    season::CreateUserList();
  }

  void Click(int x, int y, int buttons = 1) { gvn_test::Click(machine(), x, y, buttons); }
  // A line typed and ended with Enter.
  void Answer(const std::string& typed) {
    machine().QueueText(typed);
    machine().QueueKey(13);
  }
  // The week selector's button of a season week 1-15.
  void ClickWeek(int week) { Click(320, 20 * week + 71); }

  // The refusal beeps sounded so far.
  int RefusalBeeps() {
    int beeps = 0;
    for (const platform::Tone& tone : machine().Tones())
      beeps += tone.frequency_hz == 220 && tone.milliseconds == 200;
    return beeps;
  }
};

}  // namespace pool_test
