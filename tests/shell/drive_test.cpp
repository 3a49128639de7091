// gvn_135 end to end through gvn-drive: the files a first start creates, a second start that
// changes nothing, and the start-up checks that end the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/files.h"
#include "tests/support/run_command.h"
#include "tests/support/season_directory.h"
#include "tests/support/season_layout.h"

namespace {

namespace fs = std::filesystem;
using gvn_test::ReadFile;

class DriveTest : public gvn_test::SeasonDirectory {
 protected:
  // Runs gvn_135 under gvn-drive in the season directory; returns the exit status and keeps
  // the transcript (standard error) in transcript_.
  int Drive(const std::string& options, const std::string& script) {
    gvn_test::WriteFile(dir_ / "script.txt", script);
    const fs::path transcript = dir_ / "transcript.txt";
    const std::string command = std::string(GVN_BIN_DIR) + "/gvn-drive --dir '" + dir_.string() + "' --shots '" +
                                (dir_ / "shots").string() + "' " + options + " gvn_135 '" +
                                (dir_ / "script.txt").string() + "' >/dev/null 2>'" + transcript.string() + "'";
    fs::create_directories(dir_ / "shots");
    const int status = gvn_test::RunCommand(command).status;
    transcript_ = ReadFile(transcript);
    return status;
  }

  std::string transcript_;
};

constexpr const char* kQuit = "move 600 5\nclick 560 25\n";

TEST_F(DriveTest, FirstStartCreatesTheSeasonFilesAndASecondChangesNoByte) {
  CopyShippedFiles();
  ASSERT_EQ(Drive("--today 1996-09-01", kQuit), 0) << transcript_;
  const platform::DateRec day{1, 9, 1996};
  EXPECT_EQ(ReadFile("schedule.dbf"), layout::EmptyTable(layout::kSchedule, day));
  EXPECT_EQ(ReadFile("comp_pks.dbf"), layout::EmptyTable(layout::kPicks, day));
  EXPECT_EQ(ReadFile("user"), "This line must be here\r\n");

  const std::string schedule = ReadFile("schedule.dbf");
  const std::string comp = ReadFile("comp_pks.dbf");
  ASSERT_EQ(Drive("--today 1996-12-24", kQuit), 0) << transcript_;
  EXPECT_EQ(ReadFile("schedule.dbf"), schedule);
  EXPECT_EQ(ReadFile("comp_pks.dbf"), comp);
  EXPECT_EQ(ReadFile("user"), "This line must be here\r\n");
}

TEST_F(DriveTest, EachMissingShippedFileGivesItsBoxNamesTheFileAndStatusOne) {
  for (const char* missing : {"teamstat.dbf", "football.dat", "main.001"}) {
    SCOPED_TRACE(missing);
    for (const char* name : gvn_test::kShippedFiles) fs::remove(dir_ / name);
    CopyShippedFiles();
    fs::remove(dir_ / missing);
    EXPECT_EQ(Drive("", "shot box\nkey enter\n"), 1) << transcript_;
    EXPECT_NE(transcript_.find("wait key -> 13"), std::string::npos) << transcript_;
    EXPECT_NE(transcript_.find(std::string("gvn_135: cannot start: ") + missing + " is missing"), std::string::npos)
        << transcript_;
    EXPECT_TRUE(fs::exists(dir_ / "shots" / "box.png"));
    EXPECT_FALSE(fs::exists(dir_ / "schedule.dbf"));
  }
}

TEST_F(DriveTest, WithoutAMouseTheMouseBoxAndStatusZero) {
  CopyShippedFiles();
  EXPECT_EQ(Drive("--no-mouse", "key enter\n"), 0) << transcript_;
  EXPECT_NE(transcript_.find("wait key -> 13"), std::string::npos) << transcript_;
  EXPECT_FALSE(fs::exists(dir_ / "schedule.dbf"));
  // Without the key the box is still waiting: the script runs out.
  EXPECT_EQ(Drive("--no-mouse", ""), 3) << transcript_;
}

}  // namespace
