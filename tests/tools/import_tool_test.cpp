// gvn-import run as the operator runs it, on a season directory: a real week of 1996 and then its
// scores, checked against the data file read on its own; the season's points; a second import that
// changes nothing; refusals and a failed write that leave every file byte for byte as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "season/codes.h"
#include "season/records.h"
#include "season/tables.h"
#include "season/users.h"
#include "storage/file_layer.h"
#include "tests/season/season_script.h"
#include "tests/support/run_command.h"
#include "tests/tools/tools_fixture.h"
#include "tools/gvn-import/import_command.h"

namespace {

namespace fs = std::filesystem;

// This data file may be absent, so the tests that need it ask HaveData first and skip themselves
// without it.
constexpr const char* kScoresFile = GVN_SHARED_DATA_DIR "/spreadspoke_scores.csv";

using tools_test::ReadFile;

// Writes a number as the schedule table keeps team codes and scores: 5 becomes 05 and 27 stays 27.
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Every file of the season directory with its bytes.
std::map<std::string, std::string> Files(const fs::path& dir) {
  // Keyed by file name, so two snapshots compare equal whatever order the directory is listed in.
  // A file that was added, removed or changed makes them differ.
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir))
    files[entry.path().filename().string()] = ReadFile(entry.path());
  return files;
}

class ImportTool : public tools_test::SeasonDirectoryTest {
 protected:
  // The season directory comes first on the command line, so a test can still give --dir again,
  // where the last value counts. Output goes to out.txt and errors to err.txt, both replaced by
  // the next run.
  static int Run(const std::string& arguments) { return RunTool("gvn-import", "--dir season " + arguments, "out.txt"); }
  static bool HaveData() { return fs::exists(kScoresFile); }
};

// The expected games come from the season tests' own loader and not from the importer, so a
// misreading in the importer cannot confirm itself.
TEST_F(ImportTool, ARealWeekAndThenItsScoresAreStoredAsTheDataFileHasThem) {
  if (!HaveData()) GTEST_SKIP() << kScoresFile << " is not there";
  const season_test::SeasonGames season =
      season_test::LoadRegularSeason(kScoresFile, GVN_SHARE_DIR "/football.dat", 1996);
  const std::vector<season_test::RealGame>& expected = season.at(5);

  ASSERT_EQ(Run("--season 1996 --week 5 " + std::string(kScoresFile)), 0) << ReadFile("err.txt");
  // The same checks run twice, with the import of the scores between the two passes. All but the
  // scores must therefore be the same after the second import as after the first.
  for (const bool scored : {false, true}) {
    SCOPED_TRACE(scored ? "with the scores" : "before the scores");
    const std::vector<season::Game> games = InSeason([] { return season::ReadWeekGames("05"); });
    // Has to stop the test on a difference, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(games.size(), expected.size());
    for (size_t i = 0; i < games.size(); ++i) {
      const season_test::RealGame& real = expected[i];
      const season::Game& game = games[i];
      SCOPED_TRACE("game " + std::to_string(i + 1));
      // Records are numbered from 1 in the file's order. On the second pass this also shows that
      // the games were updated in place and not added again.
      EXPECT_EQ(game.record, static_cast<int32_t>(i) + 1);
      EXPECT_EQ(game.home, TwoDigits(real.home));
      EXPECT_EQ(game.visitor, TwoDigits(real.visitor));
      EXPECT_EQ(game.favorite, TwoDigits(real.favourite));
      EXPECT_EQ(game.spread, season_test::Stored(real.spread));
      EXPECT_EQ(game.over_under, season_test::Stored(std::stod(real.total)));
      EXPECT_EQ(game.home_score, scored ? TwoDigits(real.home_score) : "00");
      EXPECT_EQ(game.visitor_score, scored ? TwoDigits(real.visitor_score) : "00");
      EXPECT_EQ(game.home_injury[0], "00");
      EXPECT_EQ(game.weather[season::kGeneralWeather], "00");
    }
    // Runs at the end of the first pass only, so that the second pass finds the scores stored.
    if (!scored) {
      ASSERT_EQ(Run("--season 1996 --week 5 --scores " + std::string(kScoresFile)), 0) << ReadFile("err.txt");
    }
  }
  EXPECT_NE(ReadFile("out.txt").find("update week 05: "), std::string::npos);

  // The same import again finds everything stored and writes nothing at all.
  const std::map<std::string, std::string> before = Files("season");
  EXPECT_EQ(Run("--season 1996 --week 5 --scores " + std::string(kScoresFile)), 0);
  EXPECT_EQ(ReadFile("out.txt"), "gvn-import: schedule.dbf: 0 games to change, " + std::to_string(expected.size()) +
                                  " already as the file has them; nothing to write\n");
  EXPECT_EQ(Files("season"), before);
}

TEST_F(ImportTool, EveryTeamsPointsUpToAWeekAreStoredAndTheOtherStatisticsKept) {
  if (!HaveData()) GTEST_SKIP() << kScoresFile << " is not there";
  const season_test::SeasonGames season =
      season_test::LoadRegularSeason(kScoresFile, GVN_SHARE_DIR "/football.dat", 1996);
  // Team 7 stands for all: its passing yards before the import are compared with those of each
  // team afterwards, which relies on the fixture starting every team with the same value.
  const auto before = InSeason([] { return season::ReadTeamStatistics(7); });

  ASSERT_EQ(Run("--points " + std::string(kScoresFile) + " --season 1996 --through-week 16"), 0) << ReadFile("err.txt");
  for (int code = 1; code <= 30; ++code) {
    const auto team = InSeason([code] { return season::ReadTeamStatistics(code); });
    ASSERT_TRUE(team.has_value());
    // Through week 16 and before week 17 are the same span of games, seen from the importer and
    // from the season tests.
    const season_test::TeamStatistics typed = season_test::StatisticsBefore(season, 17, code);
    for (const season::Statistic statistic :
         {season::Statistic::GamesPlayed, season::Statistic::PointsMade, season::Statistic::PointsAllowed}) {
      const size_t k = static_cast<size_t>(statistic);
      // Compared as numbers, since the stored text may be padded.
      EXPECT_EQ(season::WholeValue(team->values[k]), typed[k]) << "team " << code << " statistic " << k;
    }
    EXPECT_EQ(team->value(season::Statistic::PassingYards), before->value(season::Statistic::PassingYards));
    EXPECT_EQ(team->flag, "F");  // still due: the operator types the rest
  }

  const std::map<std::string, std::string> stored = Files("season");
  EXPECT_EQ(Run("--points " + std::string(kScoresFile) + " --season 1996 --through-week 16"), 0);
  EXPECT_EQ(Files("season"), stored);
  // Going on to week 17 gives the dry run new points to report, so unchanged files show that it
  // held them back.
  EXPECT_EQ(Run("--dry-run --points " + std::string(kScoresFile) + " --season 1996 --through-week 17"), 0);
  EXPECT_EQ(Files("season"), stored);
  EXPECT_NE(ReadFile("out.txt").find("a dry run, nothing was written"), std::string::npos);
}

// Starts from a season that already holds one imported game, then tries bad files, damaged tables
// and missing tables in turn. Every failure has status 1, says that nothing was written and must
// leave the directory alone.
TEST_F(ImportTool, ARefusalOrAFileThatCannotBeReadLeavesEveryFileAsItWas) {
  const std::string header =
      "schedule_date,schedule_season,schedule_week,schedule_playoff,team_home,score_home,score_away,team_away,"
      "team_favorite_id,spread_favorite,over_under_line,stadium\n";
  const std::string good = "9/8/1996,1996,2,FALSE,Buffalo Bills,17,10,New England Patriots,BUF,-4.5,41.5,Ralph Wilson\n";
  gvn_test::WriteFile("week.csv", header + good);
  ASSERT_EQ(Run("--season 1996 --week 2 --scores week.csv"), 0) << ReadFile("err.txt");
  const std::map<std::string, std::string> before = Files("season");

  struct Case {
    const char* what;
    std::string text;  // the file's lines after the header; nothing: no file at all
    const char* arguments;
    const char* error;
  };
  const Case kCases[] = {
      {"an unknown team", good + "9/8/1996,1996,2,FALSE,Houston Texans,20,3,Miami Dolphins,MIA,-3,40,X\n",
       "--season 1996 --week 2 --scores given.csv",
       "gvn-import: given.csv, line 3: the home team \"Houston Texans\" is not one of the 30 teams"},
      {"a spread of 120", "9/8/1996,1996,2,FALSE,Buffalo Bills,17,10,New England Patriots,BUF,-120,41.5,X\n",
       "--season 1996 --week 2 given.csv",
       "gvn-import: given.csv, line 2: the favourite's spread \"-120\" is not a number"},
      {"a malformed line", good + "9/8/1996,1996,2,FALSE,\"Miami Dolphins,20,3\n",
       "--season 1996 --week 2 given.csv", "gvn-import: given.csv, line 3: a quoted field that is never closed"},
      {"a line short of fields", good + "9/8/1996,1996,2,FALSE,Miami Dolphins,20\n",
       "--points given.csv --season 1996 --through-week 2",
       "gvn-import: given.csv, line 3: 6 fields where the header has 12"},
      {"a date that is no day", "2/30/1996,1996,2,FALSE,Buffalo Bills,17,10,New England Patriots,BUF,-4.5,41.5,X\n",
       "--season 1996 --week 2 given.csv", "gvn-import: given.csv, line 2: the date \"2/30/1996\" is not a day"},
      {"a missing file", "", "--season 1996 --week 2 missing.csv",
       "gvn-import: cannot read missing.csv; nothing was written\n"},
  };
  for (const Case& c : kCases) {
    // Removed each time so that no case can read the file of the one before.
    fs::remove("given.csv");
    if (!c.text.empty()) gvn_test::WriteFile("given.csv", header + c.text);
    EXPECT_EQ(Run(c.arguments), 1) << c.what;
    EXPECT_EQ(ReadFile("err.txt").rfind(c.error, 0), 0u) << c.what << ": " << ReadFile("err.txt");
    EXPECT_NE(ReadFile("err.txt").find("nothing was written"), std::string::npos) << c.what;
    EXPECT_EQ(Files("season"), before) << c.what;
  }

  // A damaged table is named with the engine's reason on standard error, and left as it is;
  // nothing of the engine's goes to standard output.
  for (const auto& [table, arguments] : {std::pair{"schedule.dbf", "--season 1996 --week 2 week.csv"},
                                         std::pair{"teamstat.dbf", "--points week.csv --season 1996 --through-week 2"}}) {
    const std::string path = std::string("season/") + table;
    // Put back at the end of the pass, so that the next table is the only damaged one in its run.
    const std::string kept = ReadFile(path);
    gvn_test::WriteFile(path, "damaged");
    EXPECT_EQ(Run(arguments), 1) << table;
    // Compared whole, so any further output of the table engine on standard error would fail here.
    EXPECT_EQ(ReadFile("err.txt"), "gvn-import: " + std::string(table) +
                                       " cannot be read as a table: its header is damaged (code 1); nothing was written\n");
    EXPECT_EQ(ReadFile("out.txt"), "") << table;
    EXPECT_EQ(ReadFile(path), "damaged") << table;
    gvn_test::WriteFile(path, kept);
  }

  // A season directory without its schedule is not one gvn_135 has started in.
  fs::remove("season/schedule.dbf");
  EXPECT_EQ(Run("--season 1996 --week 2 week.csv"), 1);
  EXPECT_EQ(ReadFile("err.txt").rfind("gvn-import: the season directory has no schedule.dbf", 0), 0u);
  EXPECT_NE(ReadFile("err.txt").find("gvn_135 makes it"), std::string::npos);
  // football.dat is one of the files the system ships, which gvn_135 never makes.
  fs::remove("season/football.dat");
  // Both files are gone by now, and football.dat is the one named.
  EXPECT_EQ(Run("--season 1996 --week 2 week.csv"), 1);
  EXPECT_EQ(ReadFile("err.txt"), "gvn-import: the season directory has no football.dat (a file shipped with the "
                                 "system: setup installs it); nothing was written\n");
}

TEST_F(ImportTool, AWrongCommandLineIsSaidAndDoesNothing) {
  // This is no game file, but that must not matter: status 2 below stands for a wrong command
  // line, where a file that cannot be used gives 1.
  gvn_test::WriteFile("week.csv", "x\n");
  const std::map<std::string, std::string> before = Files("season");
  struct Case {
    const char* arguments;
    const char* problem;
  };
  // Each line is wrong in one way, and the expected text is the problem alone; the check adds the
  // tool's name in front and the usage after it. In the case with an empty --dir the later value
  // replaces the one that Run gives.
  const Case kCases[] = {
      {"week.csv --week 2", "--season is missing"},
      {"week.csv --season 1996", "--week is missing"},
      {"week.csv --season 1996 --week 31", "--week wants a whole number from 1 to 30, not \"31\""},
      {"week.csv --season 96x --week 3", "--season wants a whole number from 1 to 9999, not \"96x\""},
      {"--season 1996 --week 3", "no CSV file named"},
      {"week.csv other.csv --season 1996 --week 3", "unexpected argument other.csv"},
      {"--points week.csv other.csv --season 1996 --through-week 3", "unexpected argument other.csv"},
      {"--season 1996 --week 3 week.csv --dir \"\"", "--dir needs a folder"},
      {"--points week.csv --season 1996 --week 3", "--points takes --through-week, not --week or --scores"},
      {"week.csv --season 1996 --through-week 3", "--through-week goes with --points"},

  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Run(c.arguments), 2) << c.arguments;
    EXPECT_EQ(ReadFile("err.txt").rfind("gvn-import: " + std::string(c.problem) + "\nusage: gvn-import", 0), 0u)
        << c.arguments << ": " << ReadFile("err.txt");
  }
  EXPECT_EQ(Files("season"), before);
}

// A write past a file size limit, with the signal that would end the program ignored, fails with
// "File too large": the report names that error, not "Success", and nothing is written.
TEST_F(ImportTool, AWriteRefusedByAFileSizeLimitNamesTheRealError) {
  if (!HaveData()) GTEST_SKIP() << kScoresFile << " is not there";
  const std::map<std::string, std::string> stored = Files("season");
  // Goes to the shell directly instead of through Run, because the tool has to inherit the ignored
  // signal and the size limit from the shell that starts it.
  const int status = gvn_test::RunCommand("trap '' XFSZ; ulimit -f 4; " + std::string(GVN_BIN_DIR) +
                                          "/gvn-import --dir season --points " + kScoresFile +
                                          " --season 1996 --through-week 5 >out.txt 2>err.txt")
                         .status;
  // An ordinary failure status shows that the tool lived to report the error and was not ended by
  // the signal.
  EXPECT_EQ(status, 1);
  const std::string said = ReadFile("err.txt");
  EXPECT_NE(said.find("teamstat.dbf to change it: File too large; nothing was written"), std::string::npos) << said;
  EXPECT_EQ(Files("season"), stored);
}

// Calls the import's own function inside the test process, where the file layer can be replaced by
// one that fails on demand. The table is changed through a copy, so a failure part of the way must
// leave the table as it was and remove the copy.
TEST_F(ImportTool, AWriteThatFailsLeavesTheTableAndNoCopy) {
  // kScheduleFile is a bare file name, so the working directory has to be the season's.
  fs::current_path(dir_ / "season");
  const std::string table = ReadFile(season::kScheduleFile);
  const season::Game game = season::NewGame("01", "02", "09");
  storage::FaultyFileLayer full_disk(storage::SystemFiles());
  // The copy's bytes are one write; the disk fills after it.
  full_disk.FailAt(storage::FaultyFileLayer::Op::Write, 2, true);
  // The layer is set for the whole process and full_disk lives only as long as this test, so it is
  // taken out again before the first check. The reads that follow then go to the real files.
  storage::SetFileLayer(&full_disk);
  const std::string failed = gvn_import::ChangeThroughCopy(
      season::kScheduleFile, [&](const std::string& copy) { return season::StoreGames(copy, std::span(&game, 1)); });
  storage::SetFileLayer(nullptr);
  // Shows that the planned fault was reached, so the failure below is not due to something else.
  EXPECT_GT(full_disk.fired(storage::FaultyFileLayer::Op::Write), 0);
  EXPECT_EQ(failed, "the table engine could not write the changes into a copy of schedule.dbf");
  EXPECT_EQ(ReadFile(season::kScheduleFile), table);
  EXPECT_FALSE(fs::exists("schedule.dbf.new"));

  // The same change that succeeds is in the table afterwards.
  EXPECT_EQ(gvn_import::ChangeThroughCopy(season::kScheduleFile,
                                          [&](const std::string& copy) { return season::StoreGames(copy, std::span(&game, 1)); }),
            "");
  // Exactly one game: the successful change is there, and the failed attempt before it left none
  // behind.
  EXPECT_EQ(season::ReadWeekGames("01").size(), 1u);
  EXPECT_FALSE(fs::exists("schedule.dbf.new"));
  // The working directory belongs to the process and would otherwise outlast the test.
  fs::current_path(dir_);
}

}  // namespace
