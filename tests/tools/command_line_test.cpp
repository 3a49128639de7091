// The tools' command lines, each run as the operator runs it: --help and --version answered
// on standard output, "--opt=value" taken as "--opt value", and a wrong option or a missing value
// said in one style on standard error with status 2, nothing on standard output.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/tools/tools_fixture.h"
#include "tools/common/command_line.h"

namespace {

namespace fs = std::filesystem;

using tools_test::ReadFile;

// One game of week 2 of 1996, already scored, which both gvn-history and gvn-import can take. The
// "1 games of 1996" in the expected output counts this line.
constexpr const char* kWeekFile =
    "schedule_date,schedule_season,schedule_week,schedule_playoff,team_home,score_home,score_away,team_away,"
    "team_favorite_id,spread_favorite,over_under_line,stadium\n"
    "9/8/1996,1996,2,FALSE,Buffalo Bills,17,10,New England Patriots,BUF,-4.5,41.5,Ralph Wilson\n";

// Adds to the season directory the input files that the command lines below name, so that a row
// which should succeed has something real to work on.
class ToolCommandLine : public tools_test::SeasonDirectoryTest {
 protected:
  void SetUp() override {
    SeasonDirectoryTest::SetUp();
    gvn_test::WriteFile("week.csv", kWeekFile);
    // The two scripts differ in how gvn-drive ends: with the empty one the table expects status 3,
    // with the one that presses q status 0.
    gvn_test::WriteFile("empty-script", "");
    gvn_test::WriteFile("quit-script", "key q\n");
  }
};

// Runs each row of one table through the same checks: the exit status, the start of each stream,
// and the closing hint of every refusal. What the accepted rows leave on disk is looked at once,
// after the loop.
TEST_F(ToolCommandLine, HelpVersionTheEqualsFormAndWrongLinesOfEveryTool) {
  struct Case {
    const char* tool;
    std::string arguments;
    int status;
    std::string out;  // what standard output starts with; empty: nothing on it
    std::optional<std::string> err;  // what standard error starts with; empty: nothing on it;
                                     // nothing: gvn-drive's transcript, not looked at
  };
  // Taken from the same function the build offers the tools, so a new version needs no change
  // here. With its leading space and newline it completes a tool's name to the whole line of
  // --version.
  const std::string version = " " + std::string(tools::ProjectVersion()) + "\n";
  // The arguments are shell text: a row may quote a value that holds a space, as --deadline does,
  // or redirect standard input, as the gvn-drive rows do. The rows share one directory, and the
  // checks after the loop depend on files that some of them write.
  const Case kCases[] = {
      {"gvn-report", "--help", 0, "usage: gvn-report [--dir DIR] --week NN [-o FILE.html] [--title TEXT] [--show-picks]\n\nThe pool's web page", ""},
      {"gvn-report", "-h", 0, "usage: gvn-report ", ""},
      {"gvn-report", "--version", 0, "gvn-report" + version, ""},
      {"gvn-report", "--dir=season --week=5 --title=Office --show-picks", 0, "<!DOCTYPE html>", ""},
      {"gvn-report", "--week 5 --bogus", 2, "", "gvn-report: unexpected argument --bogus\nusage: gvn-report"},
      {"gvn-report", "--week 5 --dir", 2, "", "gvn-report: --dir: 1 required DIR missing\nusage: gvn-report"},

      {"gvn-history", "--help", 0, "usage: gvn-history ", ""},
      {"gvn-history", "--version", 0, "gvn-history" + version, ""},
      {"gvn-history", "--season=1996 week.csv sched96", 0, "gvn-history: 1 games of 1996 written to sched96\n", ""},
      // An option given twice takes its last value.
      {"gvn-history", "--season 1995 --season=1996 week.csv sched96", 0, "gvn-history: 1 games of 1996 written", ""},
      {"gvn-history", "--bogus week.csv out.dbf", 2, "", "gvn-history: unexpected argument --bogus\nusage: gvn-history"},
      {"gvn-history", "week.csv out.dbf --season", 2, "", "gvn-history: --season: 1 required YEAR missing\nusage: gvn-history"},
      {"gvn-history", "week.csv out.dbf other.dbf", 2, "", "gvn-history: CSV OUTPUT: At Most 2 required but received 3\n"},
      {"gvn-history", "--season 010 week.csv out.dbf", 2, "", "gvn-history: --season wants a whole number from 1966 to 1996, not \"010\""},

      {"gvn-import", "--help", 0, "usage: gvn-import ", ""},
      {"gvn-import", "--version", 0, "gvn-import" + version, ""},
      {"gvn-import", "--dir=season --dry-run --season=1996 --week=2 week.csv", 0, "schedule.dbf: ", ""},
      {"gvn-import", "--dir=season --dry-run --points=week.csv --season=1996 --through-week=2", 0, "teamstat.dbf: ", ""},
      {"gvn-import", "--season 1996 --week 2 --bogus week.csv", 2, "", "gvn-import: unexpected argument --bogus\nusage: gvn-import"},
      {"gvn-import", "week.csv --season 1996 --week", 2, "", "gvn-import: --week: 1 required N missing\nusage: gvn-import"},
      // Numbers are read as decimals: a leading zero is no octal number.
      {"gvn-import", "--dir season --dry-run --season 1996 --week 02 week.csv", 0, "schedule.dbf: ", ""},

      {"gvn-serve", "--help", 0, "usage: gvn-serve [--dir DIR] [--listen HOST:PORT]\n", ""},
      {"gvn-serve", "--version", 0, "gvn-serve" + version, ""},
      {"gvn-serve", "--dir=season --open-week=5 --deadline=\"2030-09-08 13:00\"", 0, "Week 05 is open until 2030-09-08 13:00.\n", ""},
      {"gvn-serve", "--open-week 5 --bogus", 2, "", "gvn-serve: unexpected argument --bogus\nusage: gvn-serve"},
      {"gvn-serve", "--links --open-week", 2, "", "gvn-serve: --open-week: 1 required NN missing\nusage: gvn-serve"},
      {"gvn-serve", "--open-week 31", 2, "", "gvn-serve: --open-week needs a week from 1 to 30 or P1 to P9\nusage: gvn-serve"},

      {"gvn-drive", "--help", 0, "usage: gvn-drive ", ""},
      {"gvn-drive", "--version", 0, "gvn-drive" + version, ""},
      {"gvn-drive", "--shots=shots demo - <empty-script", 3, "", std::nullopt},
      {"gvn-drive-fixture", "--today=2001-12-24 --seed=4242 --dir=. reports - <quit-script", 0,
       "date 2001-12-24 seed 4242 mouse 1", std::nullopt},
      {"gvn-drive", "--bogus demo empty-script -x", 2, "", "gvn-drive: unexpected arguments --bogus -x\nusage: gvn-drive"},
      {"gvn-drive", "demo empty-script --shots", 2, "", "gvn-drive: --shots: 1 required DIR missing\nusage: gvn-drive"},
  };
  for (const Case& c : kCases) {
    const std::string what = std::string(c.tool) + " " + c.arguments;
    // Every run writes the same two files, so both are read before the next row starts. The error
    // text is added to a failure because a wrong status alone says little.
    EXPECT_EQ(RunTool(c.tool, c.arguments, "out.txt"), c.status) << what << "\n" << ReadFile("err.txt");
    const std::string out = ReadFile("out.txt"), err = ReadFile("err.txt");
    // Compares only as many characters as the row gives, so long help texts need just their
    // opening. Output shorter than that compares unequal and fails.
    EXPECT_EQ(out.substr(0, c.out.size()), c.out) << what;
    // An empty expectation would match the start of anything, so here the whole stream has to be
    // empty.
    if (c.out.empty()) {
      EXPECT_EQ(out, "") << what;
    }
    // A row without a value skips both checks; one with an empty string demands silence.
    if (c.err) {
      EXPECT_EQ(err.substr(0, c.err->size()), *c.err) << what;
      if (c.err->empty()) {
        EXPECT_EQ(err, "") << what;
      }
    }
    // Help lists the options past the usage lines that a wrong command line shows.
    if (c.arguments == "--help") {
      EXPECT_NE(out.find("\n  --version "), std::string::npos) << what;
    }
    if (c.status == 2) {
      EXPECT_NE(err.find(std::string(c.tool) + " --help lists the options\n"), std::string::npos) << what;
    }
  }
  // The equals forms reached their options.
  EXPECT_TRUE(fs::exists("sched96"));
  // Written by the row with --shots=shots, even though its empty script ends with status 3.
  EXPECT_TRUE(fs::exists("shots/end.png"));
  // Four gvn-history rows name out.dbf, and all four are refused, so none may have created it.
  EXPECT_FALSE(fs::exists("out.dbf"));
}

}  // namespace
