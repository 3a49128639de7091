// Closing the window in the middle of a screen, in-process: gvn_135's whole program run through
// RunProgram on a headless machine whose window is "closed" at the wait where its script runs out
// (QuitRequested instead of ScriptExhausted). The program must end with status 0, with everything
// stored before that wait on disk and every table file whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/run_program.h"
#include "shell/main_program.h"
#include "season/codes.h"
#include "season/tables.h"
#include "storage/dbf_table.h"
#include "storage/directory_lock.h"
#include "tests/entry/entry_test_support.h"
#include "tests/season/season_script.h"
#include "tests/support/files.h"
#include "tests/support/headless_script.h"
#include "tests/support/season_directory.h"
#include "tests/support/season_files.h"

namespace {

namespace fs = std::filesystem;
using entry_test::ClickTeam;
using gvn_test::Click;
using gvn_test::Record;

// A headless machine whose user closes the window at the first wait with nothing left to do.
class ClosedAtLastWait : public platform::Machine {
 public:
  explicit ClosedAtLastWait(platform::HeadlessMachine& inner) : inner_(inner) {}

  bool ResetMouse(int* button_count) override { return inner_.ResetMouse(button_count); }
  void SetCursorVisible(bool visible) override { inner_.SetCursorVisible(visible); }
  platform::MouseReading PollMouse() override {
    try {
      return inner_.PollMouse();
    } catch (const platform::ScriptExhausted&) {
      Close("mouse");
    }
  }
  int ReadKey() override {
    try {
      return inner_.ReadKey();
    } catch (const platform::ScriptExhausted&) {
      Close("keyboard");
    }
  }
  void Sound(int frequency_hz, int milliseconds) override { inner_.Sound(frequency_hz, milliseconds); }
  void Present() override { inner_.Present(); }
  platform::DateRec Date() override { return inner_.Date(); }
  uint32_t Seed() override { return inner_.Seed(); }
  uint64_t Milliseconds() override { return inner_.Milliseconds(); }
  bool Has(platform::Capability capability) const override { return inner_.Has(capability); }

  // The waits at which the window was closed: "mouse" or "keyboard", one each time.
  const std::vector<std::string>& closed_in() const { return closed_in_; }

 private:
  [[noreturn]] void Close(const char* wait) {
    closed_in_.emplace_back(wait);
    // A program that waits for its user holds no table open, so the season directory's lock
    // is free for the other programs for as long as the wait lasts.
    EXPECT_EQ(storage::DirectoryHolds(), 0) << "a table is open at a wait for the " << wait;
    throw platform::QuitRequested{};
  }

  platform::HeadlessMachine& inner_;
  std::vector<std::string> closed_in_;
};

void EnterMenuItem(platform::HeadlessMachine& machine, int item_y) {
  machine.QueueMove(10, 5);  // resting on ENTER opens its menu
  Click(machine, 30, item_y);
}

class QuitRequestTest : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override { CopyShippedFiles(); }

  // Every record of a table, after checking that the file is whole: it opens without an error,
  // it holds the header and the records, then at most the end-of-file mark, and no record is
  // marked deleted.
  static std::vector<Record> ReadWholeTable(const std::string& name) {
    storage::DbfTable table = storage::Open(name);
    const uintmax_t length = 32u + 32u * table.FieldCount() + 1u +
                             static_cast<uintmax_t>(table.RecordCount()) * table.RecordLength();
    const std::string bytes = gvn_test::ReadFile(name);
    EXPECT_TRUE(bytes.size() == length || (bytes.size() == length + 1 && bytes.back() == '\x1a'))
        << name << ": " << bytes.size() << " bytes for " << length;
    for (int32_t n = 1; n <= table.RecordCount(); ++n) {
      table.GoToRecord(n);
      EXPECT_FALSE(table.IsDeleted()) << name << " record " << n;
    }
    EXPECT_EQ(table.TakeError(), 0) << name;
    table.Close();
    return gvn_test::ReadRecords(name);
  }

  // Runs gvn_135 on the queued script; the window is closed once the script has run out.
  int Run() {
    ClosedAtLastWait closing(machine_);
    const int status = platform::RunProgram(closing, shell::RunMainProgram);
    closed_in_ = closing.closed_in();
    return status;
  }

  platform::HeadlessMachine machine_;
  std::vector<std::string> closed_in_;
};

TEST_F(QuitRequestTest, ClosedOnTheScheduleScreenKeepsTheStoredGame) {
  EnterMenuItem(machine_, 40);  // SCHEDULE
  Click(machine_, 300, 91);     // Week 1
  ClickTeam(machine_, 1);       // home
  ClickTeam(machine_, 18);      // visitor: the game is stored
  ClickTeam(machine_, 2);       // the next game's home team, then the window closes

  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(closed_in_, std::vector<std::string>{"mouse"});
  EXPECT_EQ(machine_.PendingEvents(), 0u);

  const std::vector<Record> games = ReadWholeTable(season::kScheduleFile);
  ASSERT_EQ(games.size(), 1u) << "a half-chosen game is not a game";
  Record expected;
  for (const season::FieldSpec& field : season::kScheduleFields) expected[gvn_test::RecordKey(field.name)] = "00";
  expected["week"] = "01";
  expected["home"] = expected["favorite"] = "01";
  expected["visitor"] = "18";
  expected["spread"] = expected["ov_un"] = "00.0";
  EXPECT_EQ(games[0], expected);
  ReadWholeTable(season::kCompPicksFile);
  ReadWholeTable(season::kTeamStatFile);
}

TEST_F(QuitRequestTest, ClosedInTheStatisticsEditorKeepsTheSavedTeamAndDropsTheOneBeingTyped) {
  const std::vector<Record> before = ReadWholeTable(season::kTeamStatFile);
  ASSERT_GE(before.size(), 2u);

  EnterMenuItem(machine_, 25);  // STATISTICS
  ClickTeam(machine_, 1);
  machine_.QueueText("7");      // the first statistic replaced
  for (int row = 1; row <= season::kStatisticCount; ++row) machine_.QueueKey(13);
  Click(machine_, 250, 200);    // "Save this data ???" YES
  ClickTeam(machine_, 2);
  machine_.QueueText("45");     // typed, not yet entered, when the window closes

  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(closed_in_, std::vector<std::string>{"keyboard"});
  EXPECT_EQ(machine_.PendingEvents(), 0u);

  const std::vector<Record> after = ReadWholeTable(season::kTeamStatFile);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(storage::Trim(after[0].at(season::kStatisticFields[0])), "7");
  EXPECT_EQ(after[0].at(season::kStatsFlagField), "T");
  // Team 2's editing is abandoned as Esc abandons it: its save waits for the question at the end.
  EXPECT_EQ(after[1], before[1]);
  for (size_t n = 2; n < after.size(); ++n) EXPECT_EQ(after[n], before[n]) << "record " << n + 1;
}

// A scripted week (schedule, spreads, a member and her picks, statistics, the computer's picks,
// an adjustment, scores),
// and the window closed at each of its waits in turn: each time the program ends with status 0,
// every table is whole, and the tables hold exactly what the same script leaves when the program
// is simply left waiting there, so closing the window loses nothing that was confirmed.
TEST_F(QuitRequestTest, ClosedAtEveryWaitOfAScriptedWeekLosesNothing) {
  const fs::path data = fs::path(GVN_SHARED_DATA_DIR) / "spreadspoke_scores.csv";
  if (!fs::exists(data)) GTEST_SKIP() << "the data file " << data << " is not there";
  const season_test::SeasonGames season = season_test::LoadRegularSeason(data.string(), "football.dat", 1996);
  ASSERT_FALSE(season.empty());
  const std::vector<season_test::RealGame> games(season.at(2).begin(), season.at(2).begin() + 3);
  std::array<season_test::TeamStatistics, 31> statistics{};
  for (int code = 1; code <= 30; ++code) statistics[code] = season_test::StatisticsBefore(season, 2, code);
  season_test::OperatorScript script;
  script.Schedule(2, games);
  script.Spreads(2, games);
  script.AddUser("ANN SMITH");
  script.MakePicks(1, 2, {{1, true, "2", true, "0"}, {2, false, "0", false, "4"}});
  script.Statistics(statistics, "", 2);
  script.ComputerPicks(2);
  script.Adjust(2, 1, {{240, 80}, {240, 80}, {370, 344}});
  script.Scores(2, games);
  script.Quit();
  std::vector<std::string> lines;
  for (size_t at = 0; at < script.text().size();) {
    const size_t end = script.text().find('\n', at);
    lines.push_back(script.text().substr(at, end - at + 1));
    at = end + 1;
  }

  // Every file of the season directory: the member's pick table has a name drawn at random.
  auto fresh = [&] {
    Empty();
    CopyShippedFiles();
  };
  auto contents = [&] {
    std::map<std::string, std::string> bytes;
    for (const auto& entry : fs::directory_iterator(dir_))
      bytes[entry.path().filename().string()] = gvn_test::ReadFile(entry.path().filename().string());
    return bytes;
  };
  int closes = 0;
  std::string prefix;
  for (size_t k = 0; k < lines.size(); ++k) {
    prefix += lines[k];
    if (lines[k].starts_with("#") || lines[k].starts_with("move") || k + 1 == lines.size()) continue;
    SCOPED_TRACE("closed after line " + std::to_string(k + 1) + ": " + lines[k]);
    fresh();
    {
      platform::HeadlessMachine waiting;
      waiting.QueueScript(prefix);
      EXPECT_TRUE(gvn_test::StillWaits([&] { platform::RunProgram(waiting, shell::RunMainProgram); }));
    }
    const std::map<std::string, std::string> left_waiting = contents();
    fresh();
    platform::HeadlessMachine closed;
    closed.QueueScript(prefix);
    ClosedAtLastWait closing(closed);
    EXPECT_EQ(platform::RunProgram(closing, shell::RunMainProgram), 0);
    ASSERT_EQ(closing.closed_in().size(), 1u);
    ++closes;
    for (const auto& [name, bytes] : contents())
      if (name.ends_with(".dbf")) ReadWholeTable(name);
    EXPECT_TRUE(contents() == left_waiting);
  }
  EXPECT_GT(closes, 100);
  RecordProperty("closed_waits", closes);
}

}  // namespace
