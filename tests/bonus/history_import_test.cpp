// The history importer: the real file checked game by game against an independent reading of
// the CSV, a handful of known games in full, the playoff week numbers, the CSV reader's quoting,
// and the refusals that leave nothing written.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bonus/search_table.h"
#include "season/codes.h"
#include "season/records.h"
#include "storage/dbf_table.h"
#include "storage/file_layer.h"
#include "tests/support/csv_reader.h"
#include "tests/support/files.h"
#include "tests/support/run_command.h"
#include "tests/support/season_directory.h"
#include "tests/support/season_files.h"
#include "tools/gamedata/csv_reader.h"
#include "tools/gvn-history/history_import.h"

namespace {

namespace fs = std::filesystem;

// The path is put together at compile time from the directory the build defines. The file may be
// absent: the tests that compare games with it then skip themselves, and the last test of the
// shipped table expects an empty one.
constexpr const char* kScoresFile = GVN_SHARED_DATA_DIR "/spreadspoke_scores.csv";

using gvn_test::ReadFile;

// The oracle's own rule for a team: its nickname, the last word of the name, in the order of
// bonus's team list; the Browns are the organisation that became the Ravens.
int CodeByNickname(const std::string& name) {
  // The place in the list plus 1 is the code, so the order must not change. Only the last word of
  // a name counts: St. Louis Cardinals gives 16 and Baltimore Colts gives 6. Ravens is not in the
  // list and, like any unknown name, gives 0, which as 00 is no team's code.
  static const char* const kNicknames[] = {
      "Browns",  "Bills",    "Bengals", "Broncos", "Oilers",   "Colts",   "Jaguars",  "Chiefs",
      "Dolphins", "Patriots", "Jets",    "Raiders", "Steelers", "Chargers", "Seahawks", "Cardinals",
      "Falcons", "Panthers", "Bears",   "Cowboys", "Lions",    "Packers", "Vikings",  "Saints",
      "Giants",  "Eagles",   "Rams",    "49ers",   "Buccaneers", "Redskins"};
  const std::string nickname = name.substr(name.rfind(' ') + 1);
  for (int i = 0; i < 30; ++i)
    if (nickname == kNicknames[i]) return i + 1;
  return 0;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

struct StoredGame {
  std::string year, week, home, visitor, home_sc, visitor_sc, home_sp, visitor_sp;
};

std::vector<StoredGame> ReadTable(const std::string& path) {
  std::vector<StoredGame> games;
  for (const gvn_test::Record& r : gvn_test::ReadRecords(path)) {
    games.push_back({r.at("year"), r.at("week"), r.at("home"), r.at("visitor"), r.at("home_sc"), r.at("visitor_sc"),
                     r.at("home_sp"), r.at("visitor_sp")});
  }
  return games;
}

// strtod passes over the blanks in front of a padded number and gives 0 for an empty text, so a
// game without a spread or total counts as 0 in the comparisons.
double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Holds two readings of the same file. rows_ comes from the tests' own CSV reader, stored_ from
// the importer by way of a search table that is written and read back. Because the importer keeps
// the file's order, place i in both is the same game, and the tests rely on that pairing.
class RealHistory : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override {
    if (!fs::exists(kScoresFile)) GTEST_SKIP() << kScoresFile << " is not there";
    const auto rows = gvn_test::ReadCsvFile(kScoresFile);
    ASSERT_TRUE(rows.has_value());
    for (const gvn_test::CsvRecord& row : *rows) {
      // The importer is called below without years and then takes the seasons 1966 to 1995; the
      // same range is picked here, or the two lists would be shifted against each other.
      const int season = std::atoi(row.at("schedule_season").c_str());
      if (season >= 1966 && season <= 1995) rows_.push_back(row);
    }
    const history::PastGames past = history::ReadPastGames(ReadFile(kScoresFile));
    ASSERT_EQ(past.error, "");
    ASSERT_EQ(history::WriteSearchTable("search.dbf", past.games), "");
    stored_ = ReadTable("search.dbf");
  }

  // The stored game of the CSV row played on `date` at `home`'s field.
  std::pair<const gvn_test::CsvRecord*, const StoredGame*> Find(const std::string& date, const std::string& home) {
    // The date and home team are looked up in the CSV rows, and the stored game is taken from the
    // same place in its list. Stopping at the shorter list avoids reading past the end when the
    // sizes differ. The pointers lead into rows_ and stored_ and hold as long as these are not
    // changed; without a match both are null.
    for (std::size_t i = 0; i < rows_.size() && i < stored_.size(); ++i) {
      if (rows_[i].at("schedule_date") == date && rows_[i].at("team_home") == home) return {&rows_[i], &stored_[i]};
    }
    return {nullptr, nullptr};
  }

  std::vector<gvn_test::CsvRecord> rows_;
  std::vector<StoredGame> stored_;
};

TEST_F(RealHistory, EveryGameOfTheThirtySeasonsIsStoredInFileOrder) {
  ASSERT_EQ(stored_.size(), rows_.size());
  std::map<std::string, int> csv_per_season, table_per_season;
  std::map<std::string, int> last_regular_week;
  // The last regular week of a season is known only after its rows have all been seen, so this
  // pass has to be finished before playoff games are checked below. operator[] starts a new season
  // at 0.
  for (const auto& row : rows_) {
    ++csv_per_season[row.at("schedule_season")];
    if (row.at("schedule_playoff") == "FALSE") {
      int& last = last_regular_week[row.at("schedule_season")];
      last = std::max(last, std::atoi(row.at("schedule_week").c_str()));
    }
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const gvn_test::CsvRecord& row = rows_[i];
    const StoredGame& game = stored_[i];
    SCOPED_TRACE(row.at("schedule_date") + " " + row.at("team_home") + " - " + row.at("team_away"));
    ++table_per_season[game.year];
    EXPECT_EQ(game.year, row.at("schedule_season"));
    EXPECT_EQ(game.home, TwoDigits(CodeByNickname(row.at("team_home"))));
    EXPECT_EQ(game.visitor, TwoDigits(CodeByNickname(row.at("team_away"))));
    EXPECT_EQ(std::atoi(game.home_sc.c_str()), std::atoi(row.at("score_home").c_str()));
    EXPECT_EQ(std::atoi(game.visitor_sc.c_str()), std::atoi(row.at("score_away").c_str()));
    const int week = std::atoi(game.week.c_str());
    // A regular week must be kept as it is, and a round given by name must come after the season's
    // last regular week. A playoff game given by number is not checked here, since its number need
    // not lie past the regular weeks. The Cowboys' game of 12/24/1967 is one of these, and its
    // week 15 is checked in the next test.
    if (row.at("schedule_playoff") == "FALSE") {
      EXPECT_EQ(week, std::atoi(row.at("schedule_week").c_str()));
    } else if (!std::isdigit(static_cast<unsigned char>(row.at("schedule_week")[0]))) {
      EXPECT_GT(week, last_regular_week[row.at("schedule_season")]);
    }
    // The favourite's points stand on one side, the other side has 0.
    const double home_sp = Number(game.home_sp), visitor_sp = Number(game.visitor_sp);
    // The file gives the favourite's spread as a negative number, so -13.5 becomes 13.5. The
    // product below is 0 when at least one side has no points, and the sum is then the whole line.
    // The doubles can be compared exactly because both sides are read from the same decimal value.
    const double line = -Number(row.at("spread_favorite"));
    EXPECT_EQ(home_sp * visitor_sp, 0);
    EXPECT_EQ(home_sp + visitor_sp, row.at("team_favorite_id").empty() ? 0 : line);
  }
  EXPECT_EQ(table_per_season, csv_per_season);
  // Both maps could lack the same season and still be equal; the fixed numbers rule that out. The
  // size is checked before the two lookups because operator[] would add a missing season.
  EXPECT_EQ(table_per_season.size(), 30u);
  EXPECT_EQ(table_per_season["1966"], 171);
  EXPECT_EQ(table_per_season["1995"], 251);
}

// A season is named after the year it starts in, so a game in January belongs to the year before:
// 1/28/1996 is a game of 1995. Rounds go on from the last regular week: in 1995 the four rounds
// after week 17 are 18 to 21, in 1968 the last of three rounds after week 15 is 18, and in 1966
// the first of two after week 16 is 17.
TEST_F(RealHistory, KnownGamesAreStoredWithTheirWeekTeamsAndLine) {
  struct Known {
    const char* what;
    const char* date;
    const char* home;  // as the CSV names the home team
    const char* year;
    const char* week;
    const char* home_code;
    const char* visitor_code;
    const char* home_sp;
    const char* visitor_sp;
  };
  // 1995 has 17 regular weeks and four rounds; 1968 15 weeks and three rounds; 1966 16 weeks and
  // two; 1982, the strike season, 17 weeks and four rounds.
  const Known kKnown[] = {
      {"the last championship game", "1/28/1996", "Dallas Cowboys", "1995", "21", "20", "13", "13.5", " 0.0"},
      {"a wild card game", "12/30/1995", "Buffalo Bills", "1995", "18", "02", "09", " 3.5", " 0.0"},
      {"a championship game of the Colts in Baltimore", "1/12/1969", "Baltimore Colts", "1968", "18", "06", "11",
       "18.0", " 0.0"},
      {"a championship game without a line", "1/1/1967", "Dallas Cowboys", "1966", "17", "20", "22", " 0.0", " 0.0"},
      {"the Browns in Cleveland are code 1, the Oilers in Houston code 5", "9/17/1995", "Houston Oilers", "1995", "03",
       "05", "01", " 0.0", " 8.0"},
      {"the Raiders in Los Angeles, a playoff game", "1/8/1983", "Los Angeles Raiders", "1982", "18", "12", "01",
       " 8.5", " 0.0"},
      {"the Cardinals in St. Louis, no line", "9/21/1975", "St. Louis Cardinals", "1975", "01", "16", "17", " 0.0",
       " 0.0"},
      {"an even game", "1/2/1983", "Detroit Lions", "1982", "17", "21", "22", " 0.0", " 0.0"},
      {"a playoff game numbered as a week", "12/24/1967", "Dallas Cowboys", "1967", "15", "20", "01", " 0.0", " 0.0"},
  };
  for (const Known& known : kKnown) {
    SCOPED_TRACE(known.what);
    const auto [row, game] = Find(known.date, known.home);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(game->year, known.year);
    EXPECT_EQ(game->week, known.week);
    EXPECT_EQ(game->home, known.home_code);
    EXPECT_EQ(game->visitor, known.visitor_code);
    // The expected score is the CSV's own text, with a blank put before a single digit to fill the
    // two places of the field.
    EXPECT_EQ(game->home_sc, (row->at("score_home").size() == 1 ? " " : "") + row->at("score_home"));
    EXPECT_EQ(game->visitor_sc, (row->at("score_away").size() == 1 ? " " : "") + row->at("score_away"));
    EXPECT_EQ(game->home_sp, known.home_sp);
    EXPECT_EQ(game->visitor_sp, known.visitor_sp);
  }
}

// --- Small files -------------------------------------------------------------------------------

constexpr const char* kHeader =
    "schedule_date,schedule_season,schedule_week,schedule_playoff,team_home,score_home,score_away,team_away,"
    "team_favorite_id,spread_favorite,over_under_line,stadium\n";

TEST(HistoryCsv, QuotedFieldsHoldCommasQuotesAndLineEnds) {
  const gamedata::CsvText csv =
      gamedata::ReadCsv("a,b,c\r\n\"x, y\",\"say \"\"hi\"\"\",\"two\nlines\"\n\n1,,\"\"\n");
  ASSERT_EQ(csv.error, "");
  ASSERT_EQ(csv.records.size(), 3u);
  EXPECT_EQ(csv.records[1].fields, (std::vector<std::string>{"x, y", "say \"hi\"", "two\nlines"}));
  EXPECT_EQ(csv.records[1].line, 2);
  EXPECT_EQ(csv.records[2].fields, (std::vector<std::string>{"1", "", ""}));
  EXPECT_EQ(csv.records[2].line, 5);  // after the line end inside the quotes and the empty line
}

TEST(HistoryImport, AByteOrderMarkBeforeTheHeaderIsPassedOver) {
  // The mark would stick to the first column's name, here one the import needs.
  const std::string csv = "\xEF\xBB\xBF"
                          "schedule_season,schedule_week,schedule_playoff,team_home,score_home,score_away,"
                          "team_away,team_favorite_id,spread_favorite,over_under_line,schedule_date\n"
                          "1970,1,FALSE,Houston Oilers,10,3,Boston Patriots,,,,9/20/1970\n";
  // The columns also stand in another order than in kHeader, with the date last, and there is no
  // stadium, so this passes only if the columns are found by name.
  const history::PastGames past = history::ReadPastGames(csv);
  ASSERT_EQ(past.error, "");
  ASSERT_EQ(past.games.size(), 1u);
  EXPECT_EQ(past.games[0].line, 2);
}

TEST(HistoryImport, GamesOfOtherSeasonsAreLeftOutAndTheRoundsNumberedOn) {
  const std::string csv = std::string(kHeader) +
                          "9/9/1965,1965,1,FALSE,Some Team,1,2,Other Team,,,,\n"
                          "9/9/1970,1970,1,FALSE,Houston Oilers,10,3,Boston Patriots,TEN,-4,,\"Rice Stadium, Houston\"\n"
                          "9/9/1970,1970,14,FALSE,Baltimore Colts,7,7,Miami Dolphins,PICK,0,,\n"
                          "1/9/1971,1970,Superbowl,TRUE,Baltimore Colts,16,13,Dallas Cowboys,DAL,-2.5,,\n"
                          "1/2/1971,1970,Conference,TRUE,Baltimore Colts,27,17,Oakland Raiders,IND,-1,,\n"
                          "10/5/2025,2025,5,FALSE,\"New York Jets (1p, \",,,Dallas Cowboys,,,,\n";
  const history::PastGames past = history::ReadPastGames(csv);
  ASSERT_EQ(past.error, "");
  ASSERT_EQ(past.games.size(), 4u);
  const history::PastGame& opener = past.games[0];
  EXPECT_EQ(opener.line, 3);
  EXPECT_EQ(opener.season, 1970);
  EXPECT_EQ(opener.week, 1);
  EXPECT_EQ(opener.home, 5);
  EXPECT_EQ(opener.visitor, 10);
  // The favourite is given by the franchise's present abbreviation: TEN means the Houston Oilers,
  // code 5. They are at home, so their -4 becomes a home spread of 4 and the visitor has 0.
  EXPECT_EQ(opener.home_spread, 4);
  EXPECT_EQ(opener.visitor_spread, 0);
  EXPECT_EQ(past.games[1].home_spread + past.games[1].visitor_spread, 0);  // an even game
  // Only two rounds were played: they follow week 14 in round order, whatever the file order.
  EXPECT_EQ(past.games[2].week, 16);
  // Dallas, the favourite, is the visitor here, so its -2.5 goes to the other side than in the
  // opener.
  EXPECT_EQ(past.games[2].visitor_spread, 2.5);
  EXPECT_EQ(past.games[3].week, 15);
}

TEST(HistoryImport, ALineThatCannotBeTakenIsRefusedByItsNumber) {
  struct Case {
    const char* what;
    std::string text;
    const char* expected;
  };
  const std::string ok = "9/9/1970,1970,1,FALSE,Houston Oilers,10,3,Boston Patriots,,,,\n";
  auto after_ok = [&](const std::string& line) { return std::string(kHeader) + ok + line; };
  const Case kCases[] = {
      {"an empty file", "", "line 1: the file is empty"},
      {"a header without the season", "date,week\n1/1/1970,1\n", "line 1: the header has no column schedule_season"},
      {"a line short of fields", after_ok("9/9/1970,1970,1,FALSE\n"), "line 3: 4 fields where the header has 12"},
      {"a quote left open", after_ok("9/9/1970,1970,1,FALSE,\"Houston Oilers,10,3\n"),
       "line 3: a quoted field that is never closed"},
      {"a quote inside a field", after_ok("9/9/1970,1970,1,FALSE,Hou\"ston,10,3,Boston Patriots,,,,\n"),
       "line 3: a quote inside a field"},
      {"text after a closing quote", after_ok("9/9/1970,1970,1,FALSE,\"Houston\" Oilers,10,3,Boston Patriots,,,,\n"),
       "line 3: text after the closing quote"},
      {"a season that is no year", after_ok("9/9/1970,70s,1,FALSE,Houston Oilers,10,3,Boston Patriots,,,,\n"),
       "line 3: the season \"70s\" is not a year"},
      {"an unknown team", after_ok("9/9/1970,1970,1,FALSE,Houston Texans,10,3,Boston Patriots,,,,\n"),
       "line 3: the home team \"Houston Texans\" is not a franchise"},
      {"a missing score", after_ok("9/9/1970,1970,1,FALSE,Houston Oilers,,3,Boston Patriots,,,,\n"),
       "line 3: the home score \"\" is not a number 0-99"},
      {"a score of three digits", after_ok("9/9/1970,1970,1,FALSE,Houston Oilers,10,100,Boston Patriots,,,,\n"),
       "line 3: the away score \"100\" is not a number 0-99"},
      {"an unknown week", after_ok("9/9/1970,1970,Final,TRUE,Houston Oilers,10,3,Boston Patriots,,,,\n"),
       "line 3: the week \"Final\" is neither"},
      {"a round outside the playoffs", after_ok("9/9/1970,1970,Division,FALSE,Houston Oilers,10,3,Boston Patriots,,,,\n"),
       "line 3: the playoff round \"Division\" is not marked"},
      {"a playoff flag of neither kind", after_ok("9/9/1970,1970,1,yes,Houston Oilers,10,3,Boston Patriots,,,,\n"),
       "line 3: the playoff flag \"yes\""},
      {"a favourite who does not play", after_ok("9/9/1970,1970,1,FALSE,Houston Oilers,10,3,Boston Patriots,MIA,-3,,\n"),
       "line 3: the favourite \"MIA\" is neither of the two teams"},
      {"a favourite without a spread", after_ok("9/9/1970,1970,1,FALSE,Houston Oilers,10,3,Boston Patriots,TEN,,,\n"),
       "line 3: the favourite's spread \"\""},
      {"a favourite taking points", after_ok("9/9/1970,1970,1,FALSE,Houston Oilers,10,3,Boston Patriots,TEN,3,,\n"),
       "line 3: the favourite's spread \"3\""},
      {"an even game with a spread", after_ok("9/9/1970,1970,1,FALSE,Houston Oilers,10,3,Boston Patriots,PICK,-1,,\n"),
       "line 3: an even game (PICK)"},
      {"a total that is no number", after_ok("9/9/1970,1970,1,FALSE,Houston Oilers,10,3,Boston Patriots,,,4O,\n"),
       "line 3: the over/under total \"4O\" is not a number 0-99.9"},
      {"a total of three digits", after_ok("9/9/1970,1970,1,FALSE,Houston Oilers,10,3,Boston Patriots,,,100,\n"),
       "line 3: the over/under total \"100\" is not a number 0-99.9"},
      {"a round numbered past week 99",
       after_ok("9/9/1970,1970,99,FALSE,Houston Oilers,10,3,Boston Patriots,,,,\n"
                "1/9/1971,1970,Superbowl,TRUE,Baltimore Colts,16,13,Dallas Cowboys,,,,\n"),
       "line 4: the playoff round \"Superbowl\" would be week 100"},
  };
  for (const Case& c : kCases) {
    const history::PastGames past = history::ReadPastGames(c.text);
    // rfind from place 0 can match only at the start of the text, so this asks whether the message
    // begins with the expected one.
    EXPECT_EQ(past.error.rfind(c.expected, 0), 0u) << c.what << ": " << past.error;
    EXPECT_TRUE(past.games.empty()) << c.what;
  }
}

// --- Writing -----------------------------------------------------------------------------------

using HistoryWrite = gvn_test::SeasonDirectory;

TEST_F(HistoryWrite, TheTableHasTheFieldsOfTheSearchAndTheGamesInOrder) {
  // visitor_spread is not set and must come out as 0.0. The game is stored twice so that the
  // second record, reached by its number, is checked and not just the first.
  history::PastGame game;
  game.season = 1987;
  game.week = 20;
  game.home = 4;
  game.visitor = 1;
  game.home_score = 38;
  game.visitor_score = 33;
  game.home_spread = 2.5;
  ASSERT_EQ(history::WriteSearchTable("search.dbf", {game, game}), "");
  storage::DbfTable table = storage::Open("search.dbf");
  ASSERT_EQ(table.FieldCount(), bonus::kSearchFields.size());
  for (std::size_t f = 0; f < bonus::kSearchFields.size(); ++f) {
    const bonus::SearchField& field = bonus::kSearchFields[f];
    // The table counts its fields from 1, kSearchFields from 0.
    const int n = static_cast<int>(f + 1);
    EXPECT_EQ(table.FieldName(n), storage::UpperCase(field.name));
    EXPECT_EQ(table.FieldType(n), field.type);
    EXPECT_EQ(table.FieldLength(n), field.length);
    EXPECT_EQ(table.FieldDecimals(n), field.decimals);
  }
  ASSERT_EQ(table.RecordCount(), 2);
  table.GoToRecord(2);
  std::string line;
  // Joined, the eight fields give the same layout as a line of the search's work file: 1987, 20,
  // 04, 01, 38, 33, then 2.5 and 0.0 in four places each.
  for (int n = 1; n <= 8; ++n) line += table.GetField(n);
  EXPECT_EQ(line, "19872004013833 2.5 0.0");
  table.Close();
  EXPECT_FALSE(fs::exists("search.dbf.new"));
}

TEST_F(HistoryWrite, AFailedWriteLeavesTheEarlierTableAndNoPartOfTheNewOne) {
  ASSERT_EQ(history::WriteSearchTable("search.dbf", {}), "");
  const std::string earlier = ReadFile("search.dbf");
  history::PastGame game;
  game.season = 1990;
  game.week = 1;
  game.home = game.visitor = 2;
  storage::FaultyFileLayer faulty(storage::SystemFiles());
  faulty.FailAt(storage::FaultyFileLayer::Op::Write, 12, true);
  // The layer is a local object put in place of the real files for the storage code. It has to be
  // taken out again before it goes out of scope, and here that is done before the checks, so a
  // failed check cannot leave it behind.
  storage::SetFileLayer(&faulty);
  // Twenty games give the table enough writes to reach the one that fails; the check of fired()
  // below confirms that the planted fault was met.
  const std::string problem = history::WriteSearchTable("search.dbf", std::vector<history::PastGame>(20, game));
  storage::SetFileLayer(nullptr);
  EXPECT_GT(faulty.fired(storage::FaultyFileLayer::Op::Write), 0);
  EXPECT_NE(problem, "");
  EXPECT_EQ(ReadFile("search.dbf"), earlier);
  EXPECT_FALSE(fs::exists("search.dbf.new"));

  // A new table that cannot be made is said in the answer, and nothing of the engine's goes to
  // standard output, where the tool reports.
  storage::FaultyFileLayer no_create(storage::SystemFiles());
  // This time the failure comes earlier, when the new file is created, and not in the middle of
  // its records.
  no_create.FailAt(storage::FaultyFileLayer::Op::Create, 1);
  storage::SetFileLayer(&no_create);
  testing::internal::CaptureStdout();
  const std::string not_made = history::WriteSearchTable("search.dbf", {game});
  const std::string printed = testing::internal::GetCapturedStdout();
  storage::SetFileLayer(nullptr);
  EXPECT_EQ(no_create.fired(storage::FaultyFileLayer::Op::Create), 1);
  EXPECT_EQ(not_made.rfind("cannot make the table search.dbf.new: ", 0), 0u) << not_made;
  EXPECT_EQ(printed, "");
  EXPECT_EQ(ReadFile("search.dbf"), earlier);
  EXPECT_FALSE(fs::exists("search.dbf.new"));
}

// --- A season as a schedule ------------------------------------------------------------------

TEST_F(HistoryWrite, ASeasonIsWrittenInTheLayoutOfTheScheduleWithItsLinesAndScores) {
  const std::string csv = std::string(kHeader) +
                          "9/3/1995,1995,1,FALSE,New England Patriots,17,14,Cleveland Browns,NE,-3,38,\n"
                          "9/1/1996,1996,1,FALSE,Baltimore Ravens,19,14,Oakland Raiders,BAL,-1,40,\n"
                          "9/8/1996,1996,1,FALSE,Pittsburgh Steelers,31,17,Baltimore Ravens,BAL,-4,37.5,\n"
                          "9/8/1996,1996,1,FALSE,Detroit Lions,7,0,Chicago Bears,PICK,0,41,\n"
                          "9/8/1996,1996,1,FALSE,Dallas Cowboys,3,9,Washington Redskins,,,,\n"
                          "1/5/1997,1996,Division,TRUE,Green Bay Packers,35,14,San Francisco 49ers,GB,-14,40,\n";
  const history::PastGames past = history::ReadPastGames(csv, 1996, 1996);
  ASSERT_EQ(past.error, "");
  ASSERT_EQ(past.games.size(), 5u);
  ASSERT_EQ(history::WriteScheduleTable(season::kScheduleFile, past.games), "");
  EXPECT_FALSE(fs::exists("schedule.dbf.new"));

  // Unlike the search table with a spread for each side, the schedule has one spread and the code
  // of the favourite next to it. Numbers are padded with zeros: 4 points are 04.0 and a score of 7
  // is 07.
  struct Expected {
    const char *home, *visitor, *favorite, *spread, *over_under, *home_score, *visitor_score;
  };
  const Expected kWeek1[] = {
      {"01", "12", "01", "01.0", "40.0", "19", "14"},  // the Ravens are team 1, favoured as BAL
      {"13", "01", "01", "04.0", "37.5", "31", "17"},  // a favourite away from home
      {"21", "19", "21", "00.0", "41.0", "07", "00"},  // an even game: the home team, no points
      {"20", "30", "20", "00.0", "00.0", "03", "09"},  // no line known
  };
  const std::vector<season::Game> week1 = season::ReadWeekGames("01");
  ASSERT_EQ(week1.size(), std::size(kWeek1));
  for (std::size_t i = 0; i < week1.size(); ++i) {
    SCOPED_TRACE(i);
    const season::Game& game = week1[i];
    const Expected& want = kWeek1[i];
    EXPECT_EQ(game.home, want.home);
    EXPECT_EQ(game.visitor, want.visitor);
    EXPECT_EQ(game.favorite, want.favorite);
    EXPECT_EQ(game.spread, want.spread);
    EXPECT_EQ(game.over_under, want.over_under);
    EXPECT_EQ(game.home_score, want.home_score);
    EXPECT_EQ(game.visitor_score, want.visitor_score);
    // The CSV columns have no injuries or weather, so these fields must hold 00 and not blanks.
    for (const std::string& injury : game.home_injury) EXPECT_EQ(injury, "00");
    for (const std::string& injury : game.visitor_injury) EXPECT_EQ(injury, "00");
    for (const std::string& weather : game.weather) EXPECT_EQ(weather, "00");
  }
  // The only round played that season follows the last regular week.
  const std::vector<season::Game> round = season::ReadWeekGames("02");
  // Week 1 is the last regular week in this small file and no wild card round is in it, so the
  // division round becomes week 02.
  ASSERT_EQ(round.size(), 1u);
  EXPECT_EQ(round[0].home, "22");
  EXPECT_EQ(round[0].spread, "14.0");
}

// Every game of the two seasons the distribution ships, against an independent reading: the
// teams by nickname, the favourite by its abbreviation, the week, line, total and scores.
TEST_F(HistoryWrite, TheSeasonsOf1995And1996AreWrittenGameByGame) {
  if (!fs::exists(kScoresFile)) GTEST_SKIP() << kScoresFile << " is not there";
  const auto rows = gvn_test::ReadCsvFile(kScoresFile);
  ASSERT_TRUE(rows.has_value());
  // The file uses one abbreviation for a franchise whatever its name was in that season, so the
  // Oilers are TEN. Browns and Ravens have one each, although both are code 1.
  const std::map<std::string, std::string> kAbbreviation = {
      {"Browns", "CLE"},   {"Ravens", "BAL"},   {"Bills", "BUF"},    {"Bengals", "CIN"},  {"Broncos", "DEN"},
      {"Oilers", "TEN"},   {"Colts", "IND"},    {"Jaguars", "JAX"},  {"Chiefs", "KC"},    {"Dolphins", "MIA"},
      {"Patriots", "NE"},  {"Jets", "NYJ"},     {"Raiders", "LVR"},  {"Steelers", "PIT"}, {"Chargers", "LAC"},
      {"Seahawks", "SEA"}, {"Cardinals", "ARI"}, {"Falcons", "ATL"}, {"Panthers", "CAR"}, {"Bears", "CHI"},
      {"Cowboys", "DAL"},  {"Lions", "DET"},    {"Packers", "GB"},   {"Vikings", "MIN"},  {"Saints", "NO"},
      {"Giants", "NYG"},   {"Eagles", "PHI"},   {"Rams", "LAR"},     {"49ers", "SF"},     {"Buccaneers", "TB"},
      {"Redskins", "WAS"}};
  const std::map<std::string, int> kRoundWeek = {{"Wildcard", 18}, {"Division", 19}, {"Conference", 20}, {"Superbowl", 21}};
  auto nickname = [](const std::string& name) { return name.substr(name.rfind(' ') + 1); };
  auto code = [&](const std::string& name) {
    // CodeByNickname knows the Browns but not the Ravens, so the Ravens are given 1 here. The
    // Browns play in 1995 and the Ravens in 1996, so within one season the code still stands for
    // one team.
    return TwoDigits(nickname(name) == "Ravens" ? 1 : CodeByNickname(name));
  };
  auto tenths = [](double value) {
    char text[16];
    // Four places with zeros in front and one decimal: 3 gives 03.0, 37.5 stays 37.5, and an empty
    // field, read as 0, gives 00.0.
    std::snprintf(text, sizeof text, "%04.1f", value);
    return std::string(text);
  };

  for (const char* year : {"1995", "1996"}) {
    SCOPED_TRACE(year);
    const history::PastGames past = history::ReadPastGames(ReadFile(kScoresFile), std::atoi(year), std::atoi(year));
    ASSERT_EQ(past.error, "");
    // The second turn writes 1996 under the same name as 1995, so it also shows that games of the
    // earlier season do not stay in the schedule.
    ASSERT_EQ(history::WriteScheduleTable(season::kScheduleFile, past.games), "");
    std::map<std::string, std::vector<season::Game>> expected;  // by week code, in file order
    for (const gvn_test::CsvRecord& row : *rows) {
      if (row.at("schedule_season") != year) continue;
      season::Game game;
      const std::string& week = row.at("schedule_week");
      game.week = TwoDigits(kRoundWeek.count(week) ? kRoundWeek.at(week) : std::atoi(week.c_str()));
      game.home = code(row.at("team_home"));
      game.visitor = code(row.at("team_away"));
      // Only a favourite on the road makes the visitor the favourite. A home favourite, an even
      // game marked PICK and a game without a line all put the home team here.
      const bool visitor_favoured = row.at("team_favorite_id") == kAbbreviation.at(nickname(row.at("team_away")));
      game.favorite = visitor_favoured ? game.visitor : game.home;
      game.spread = tenths(std::abs(Number(row.at("spread_favorite"))));
      game.over_under = tenths(Number(row.at("over_under_line")));
      game.home_score = TwoDigits(std::atoi(row.at("score_home").c_str()));
      game.visitor_score = TwoDigits(std::atoi(row.at("score_away").c_str()));
      expected[game.week].push_back(game);
    }
    int count = 0;
    for (const auto& [week, games] : expected) {
      // Comparing by place within the week also checks that the games of a week keep the order of
      // the file.
      const std::vector<season::Game> stored = season::ReadWeekGames(week);
      ASSERT_EQ(stored.size(), games.size()) << "week " << week;
      for (std::size_t i = 0; i < games.size(); ++i) {
        SCOPED_TRACE("week " + week + " game " + std::to_string(i + 1));
        EXPECT_EQ(stored[i].home, games[i].home);
        EXPECT_EQ(stored[i].visitor, games[i].visitor);
        EXPECT_EQ(stored[i].favorite, games[i].favorite);
        EXPECT_EQ(stored[i].spread, games[i].spread);
        EXPECT_EQ(stored[i].over_under, games[i].over_under);
        EXPECT_EQ(stored[i].home_score, games[i].home_score);
        EXPECT_EQ(stored[i].visitor_score, games[i].visitor_score);
      }
      count += static_cast<int>(games.size());
    }
    // 30 teams with 16 games each make 240 games, and the playoffs add 11. The fixed total is
    // needed because the loop above compares just the games found in the CSV and would pass if
    // there were too few of them.
    EXPECT_EQ(count, 251);
    EXPECT_EQ(expected.size(), 21u);  // 17 weeks and four rounds
  }
}

// --- The tool ----------------------------------------------------------------------------------

class HistoryTool : public gvn_test::SeasonDirectory {
 protected:
  // Runs the built tool through the shell and gives its exit status. Its two outputs go to out.txt
  // and err.txt, which the next run overwrites, so a test reads them before it calls Run again.
  int Run(const std::string& arguments) {
    const std::string command = std::string(GVN_BIN_DIR) + "/gvn-history " + arguments + " >out.txt 2>err.txt";
    return gvn_test::RunCommand(command).status;
  }
};

TEST_F(HistoryTool, RefusesAMissingOrDamagedFileAndWritesNothing) {
  ASSERT_EQ(Run("--empty search.dbf"), 0);
  const std::string earlier = ReadFile("search.dbf");

  EXPECT_EQ(Run("missing.csv search.dbf"), 1);
  EXPECT_EQ(ReadFile("err.txt"), "gvn-history: cannot read missing.csv; nothing was written\n");

  // The first game is good and the second has x as its home score. The good one must not be
  // written alone; the whole file is refused with the number of the bad line.
  gvn_test::WriteFile("games.csv", std::string(kHeader) + "9/9/1970,1970,1,FALSE,Houston Oilers,10,3,Boston Patriots,,,,\n" +
                                       "9/9/1970,1970,1,FALSE,Houston Oilers,x,3,Boston Patriots,,,,\n");
  EXPECT_EQ(Run("games.csv search.dbf"), 1);
  EXPECT_EQ(ReadFile("err.txt"),
            "gvn-history: games.csv, line 3: the home score \"x\" is not a number 0-99; nothing was written\n");
  EXPECT_EQ(ReadFile("search.dbf"), earlier);
  EXPECT_FALSE(fs::exists("search.dbf.new"));

  // Status 2 is for a call that is not complete, here without the table's name; 1 is for a file
  // that cannot be used.
  EXPECT_EQ(Run("games.csv"), 2);
}

TEST_F(HistoryTool, WritesOneSeasonAsAScheduleAndRefusesASeasonItCannotName) {
  gvn_test::WriteFile("games.csv", std::string(kHeader) +
                                       "9/1/1996,1996,1,FALSE,Baltimore Ravens,19,14,Oakland Raiders,BAL,-1,40,\n"
                                       "9/3/1995,1995,1,FALSE,New England Patriots,17,14,Cleveland Browns,NE,-3,38,\n");
  // The file holds one game of 1996 and one of 1995, so the single record shows that just the
  // season asked for was taken. The name sched96 is used as given, without an ending.
  ASSERT_EQ(Run("--season 1996 games.csv sched96"), 0);
  EXPECT_EQ(ReadFile("out.txt"), "gvn-history: 1 games of 1996 written to sched96\n");
  storage::DbfTable table = storage::Open("sched96");
  EXPECT_EQ(table.FieldCount(), 25);
  EXPECT_EQ(table.RecordCount(), 1);
  table.Close();

  // A season the tool does not take and a text that is no year of four digits are answered alike,
  // with status 2, and no table is made.
  for (const char* season : {"1997", "1965", "96", "1996x"}) {
    EXPECT_EQ(Run(std::string("--season ") + season + " games.csv other"), 2) << season;
  }
  EXPECT_FALSE(fs::exists("other"));
}

using ShippedHistory = gvn_test::SeasonDirectory;

TEST_F(ShippedHistory, TheBuildShipsTheTableOfEveryImportedGame) {
  const fs::path shipped = fs::path(GVN_SHARE_DIR) / "search.dbf";
  ASSERT_TRUE(fs::exists(shipped));
  fs::copy_file(shipped, "search.dbf");  // opening a table may write its header back
  int expected = 0;
  // Without the CSV expected stays 0, so the build then has to ship an empty table rather than
  // none.
  if (fs::exists(kScoresFile)) {
    const auto rows = gvn_test::ReadCsvFile(kScoresFile);
    ASSERT_TRUE(rows.has_value());
    for (const gvn_test::CsvRecord& row : *rows) {
      const int season = std::atoi(row.at("schedule_season").c_str());
      // The condition counts as 1 or 0, so this adds one for each game of the seasons 1966 to
      // 1995, the range the importer takes when no years are given.
      expected += season >= 1966 && season <= 1995;
    }
  }
  storage::DbfTable table = storage::Open("search.dbf");
  EXPECT_EQ(table.FieldCount(), bonus::kSearchFields.size());
  EXPECT_EQ(table.RecordCount(), expected);
  table.Close();
}

}  // namespace
