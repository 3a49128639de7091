// gvn-import's rules apart from the files: the team code of every name and abbreviation by
// franchise, the playoff rounds' weeks, a week's games added and updated with what the file leaves
// empty kept, every refusal named by its line, and the points of every team.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "season/codes.h"
#include "season/records.h"
#include "tools/gamedata/game_data.h"
#include "tools/gvn-import/week_import.h"

namespace {

using gvn_import::PlanPoints;
using gvn_import::PlanWeek;
using gvn_import::TeamCodes;

// Reads football.dat once and shares the list between the tests. It is indexed by team code, so
// names[5] is the team with code 5. It is constant: a test that wants other names changes a copy.
const season::TeamList& Names() {
  static const season::TeamList names = season::ReadTeamList(GVN_SHARE_DIR "/football.dat");
  return names;
}

constexpr const char* kHeader =
    "schedule_date,schedule_season,schedule_week,schedule_playoff,team_home,score_home,score_away,team_away,"
    "team_favorite_id,spread_favorite,over_under_line,stadium\n";

// A line of the file: week, home, scores, away, favourite, spread, total; 1996, regular season.
std::string Line(const std::string& week, const std::string& home, const std::string& home_score,
                 const std::string& away_score, const std::string& away, const std::string& favourite,
                 const std::string& spread, const std::string& total, const std::string& season = "1996",
                 const std::string& playoff = "FALSE") {
  // The date is always September 1 of the season and the stadium a fixed word, as no test here
  // looks at them. Line("2", "Buffalo Bills", "17", "10", "Miami Dolphins", "BUF", "-3", "40")
  // gives 9/1/1996,1996,2,FALSE,Buffalo Bills,17,10,Miami Dolphins,BUF,-3,40,Stadium. Nothing is
  // quoted, so a comma inside an argument would shift the columns after it.
  return "9/1/" + season + "," + season + "," + week + "," + playoff + "," + home + "," + home_score + "," +
         away_score + "," + away + "," + favourite + "," + spread + "," + total + ",Stadium\n";
}

// Puts the lines under the header and parses them. A text that does not parse fails the calling
// test here, so the tests below can blame their own failures on the rules rather than on the
// reading.
gamedata::GameLines File(const std::vector<std::string>& lines) {
  std::string text = kHeader;
  for (const std::string& line : lines) text += line;
  gamedata::GameLines file = gamedata::ReadGameLines(text);
  EXPECT_EQ(file.error, "");
  return file;
}

// The code belongs to the franchise, not to the city or the nickname, and the season decides which
// names count. 0 stands for no code.
TEST(ImportTeams, EveryNameAndAbbreviationOfTheDataHasItsFranchisesCode) {
  struct Case {
    const char* name;
    int season;
    int code;
  };
  // The Browns show the season at work: the name has code 1 in 1995, as the Baltimore Ravens do in
  // 1996, but none in 1999. The Houston Oilers and the Tennessee Titans likewise share 5, while
  // the Houston Texans get 0. An empty name and a broken one give 0 as well.
  const Case kCases[] = {
      {"Baltimore Ravens", 1996, 1},    {"Cleveland Browns", 1995, 1},  {"Cleveland Browns", 1999, 0},
      {"Houston Oilers", 1996, 5},      {"Tennessee Titans", 2005, 5},  {"Houston Texans", 2005, 0},
      {"Los Angeles Raiders", 1990, 12}, {"Las Vegas Raiders", 2021, 12}, {"St. Louis Rams", 1996, 27},
      {"Los Angeles Rams", 2018, 27},   {"Phoenix Cardinals", 1990, 16}, {"Washington Commanders", 2023, 30},
      {"Buffalo Bills", 1996, 2},       {"", 1996, 0},                  {"New York Jets (1p, ", 2025, 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(TeamCodes(Names(), c.season).OfName(c.name), c.code) << c.name << " " << c.season;
  }
  // Abbreviations follow the franchise more loosely than names: CLE finds code 1 in 1996, although
  // a later test has the name Cleveland Browns refused for that season. The Oilers are found under
  // TEN, and HOU finds nothing.
  const TeamCodes codes(Names(), 1996);
  EXPECT_EQ(codes.OfAbbreviation("BAL"), 1);
  EXPECT_EQ(codes.OfAbbreviation("CLE"), 1);
  EXPECT_EQ(codes.OfAbbreviation("TEN"), 5);
  EXPECT_EQ(codes.OfAbbreviation("LAR"), 27);
  EXPECT_EQ(codes.OfAbbreviation("HOU"), 0);

  // football.dat's own spelling wins; another name of the franchise finds the same line.
  season::TeamList renamed = Names();
  renamed[5] = "Tennessee Titans";
  renamed[12] = "Gridiron Raiders";
  EXPECT_EQ(TeamCodes(renamed, 1996).OfName("Houston Oilers"), 5);
  EXPECT_EQ(TeamCodes(renamed, 1996).OfName("Gridiron Raiders"), 12);
  EXPECT_EQ(TeamCodes(renamed, 1996).OfName("Oakland Raiders"), 0);
  EXPECT_EQ(TeamCodes(renamed, 1996).OfAbbreviation("TEN"), 5);
}

TEST(ImportWeeks, AByteOrderMarkBeforeTheHeaderIsPassedOver) {
  // The mark would stick to the first column's name, here one the import needs.
  const std::string text = "\xEF\xBB\xBF"
                           "schedule_season,schedule_week,schedule_playoff,team_home,score_home,score_away,"
                           "team_away,team_favorite_id,spread_favorite,over_under_line,schedule_date\n"
                           "1996,3,FALSE,Buffalo Bills,10,13,Miami Dolphins,BUF,-3,40,9/15/1996\n";
  // The columns stand in another order than in kHeader and there is no stadium, so this also shows
  // that they are found by name.
  const gamedata::GameLines file = gamedata::ReadGameLines(text, 1996);
  ASSERT_EQ(file.error, "");
  const gvn_import::SeasonLines lines = gvn_import::LinesOfSeason(file, 1996);
  ASSERT_TRUE(lines.refusals.empty());
  ASSERT_EQ(lines.lines.size(), 1u);
  EXPECT_EQ(lines.lines[0].week, 3);
}

// A playoff round has a name in the file but needs a week number in the schedule. The lines are
// given out of order on purpose, so that position in the file cannot produce the right numbers.
TEST(ImportWeeks, PlayoffRoundsFollowTheLastRegularWeekInRoundOrder) {
  const gamedata::GameLines file = File({
      Line("Superbowl", "Green Bay Packers", "35", "21", "New England Patriots", "GB", "-14", "48", "1996", "TRUE"),
      Line("17", "Buffalo Bills", "20", "13", "Miami Dolphins", "BUF", "-3", "40"),
      Line("Division", "Green Bay Packers", "35", "14", "San Francisco 49ers", "GB", "-7", "40", "1996", "TRUE"),
      Line("3", "Buffalo Bills", "10", "13", "Miami Dolphins", "BUF", "-3", "40", "1997"),
  });
  // The 1997 line drops out and the other three keep the file's order. Only rounds that the file
  // has take a number: after week 17 the Division round becomes 18 and the Superbowl 19, with no
  // gap for the rounds that are not there.
  const gvn_import::SeasonLines lines = gvn_import::LinesOfSeason(file, 1996);
  ASSERT_TRUE(lines.refusals.empty());
  ASSERT_EQ(lines.lines.size(), 3u);
  EXPECT_EQ(lines.lines[0].week, 19);  // the second round played after week 17
  EXPECT_EQ(lines.lines[1].week, 17);
  EXPECT_EQ(lines.lines[2].week, 18);
}

// Plans one week against one stored game and compares both the games to write and the sentences
// that describe them. The plan is then fed back as the stored state, which must leave nothing to
// do.
TEST(ImportWeek, NewGamesAreAddedAndStoredOnesUpdatedKeepingWhatTheFileLeavesEmpty) {
  // Stored: the Bills at home to the Dolphins, adjusted and scored, at record 7.
  season::Game bills = season::NewGame("02", "02", "09");
  // The record number is what ties a planned game to its place in the table: the update below must
  // carry 7, while an added game has 0.
  bills.record = 7;
  // The file has no column for injuries, so this value can only survive if the update starts from
  // the stored game.
  bills.home_injury[0] = "03";
  bills.spread = "02.0";
  bills.home_score = "17";
  bills.visitor_score = "10";
  const gamedata::GameLines file = File({
      Line("2", "Buffalo Bills", "", "", "Miami Dolphins", "MIA", "-4.5", "41.5"),       // not played yet
      Line("2", "Dallas Cowboys", "27", "0", "New York Giants", "DAL", "-10", "38"),
      Line("2", "Detroit Lions", "21", "6", "Tampa Bay Buccaneers", "PICK", "0", "42"),  // an even game
      Line("2", "Denver Broncos", "34", "7", "Seattle Seahawks", "", "", ""),            // no line known
      Line("3", "Chicago Bears", "6", "7", "Washington Redskins", "CHI", "-3", "36"),
  });
  // Five lines go in and four games come out, because the Bears' game is of week 3. The true asks
  // for the scores as well.
  const gvn_import::ScheduleChanges changes = PlanWeek(file, 1996, 2, true, Names(), std::span(&bills, 1));
  // The message is evaluated only when the check fails, so refusals[0] is not touched while the
  // list is empty. The size checks below stop the test before the indexes could run past the end.
  ASSERT_TRUE(changes.refusals.empty()) << changes.refusals[0].reason;
  ASSERT_EQ(changes.games.size(), 4u);
  ASSERT_EQ(changes.descriptions.size(), 4u);

  const season::Game& updated = changes.games[0];
  EXPECT_EQ(updated.record, 7);
  // The file's MIA and -4.5 become the visitor's code 09 and the spread 04.5: the table keeps the
  // size of the spread without its sign, padded to two digits before the point.
  EXPECT_EQ(updated.favorite, "09");
  EXPECT_EQ(updated.spread, "04.5");
  EXPECT_EQ(updated.over_under, "41.5");
  EXPECT_EQ(updated.home_injury[0], "03");
  EXPECT_EQ(updated.home_score, "17");  // the file has no score yet: the stored one stays
  // Only fields that change are told, each with its old and new value. The score is missing here
  // because it stays as stored.
  EXPECT_EQ(changes.descriptions[0],
            "update week 02: Buffalo Bills - Miami Dolphins (record 7), favourite Buffalo Bills -> Miami "
            "Dolphins, spread 02.0 -> 04.5, total 00.0 -> 41.5");

  // Built from NewGame so that the fields the file says nothing about, such as the weather, are
  // compared with the defaults of a new game. The visitors' 0 points are a real score and are
  // stored as 00.
  season::Game expected = season::NewGame("02", "20", "25");
  expected.spread = "10.0";
  expected.over_under = "38.0";
  expected.home_score = "27";
  expected.visitor_score = "00";
  const season::Game& added = changes.games[1];
  EXPECT_EQ(added.record, 0);
  EXPECT_EQ(added.week, "02");
  EXPECT_EQ(added.favorite, "20");
  EXPECT_EQ(added.spread, expected.spread);
  EXPECT_EQ(added.home_score, "27");
  EXPECT_EQ(added.visitor_score, "00");
  EXPECT_EQ(added.weather, expected.weather);
  EXPECT_EQ(changes.descriptions[1],
            "add week 02: Dallas Cowboys - New York Giants, favourite Dallas Cowboys, spread 10.0, total 38.0, "
            "score 27-00");

  EXPECT_EQ(changes.games[2].favorite, "21");  // the home team of an even game
  EXPECT_EQ(changes.games[2].spread, "00.0");
  EXPECT_EQ(changes.games[3].favorite, "04");  // no line: as the schedule screen enters a game
  EXPECT_EQ(changes.games[3].spread, "00.0");
  EXPECT_EQ(changes.games[3].over_under, "00.0");

  // Without --scores the scores are not taken; a game stored as the file has it is left alone.
  const gvn_import::ScheduleChanges again = PlanWeek(file, 1996, 2, false, Names(), changes.games);
  // The Bills' game has its line by now and keeps its score of 17-10, and the other three equal
  // what the file gives, so all four count as unchanged.
  EXPECT_TRUE(again.refusals.empty());
  EXPECT_TRUE(again.games.empty());
  EXPECT_EQ(again.unchanged, 4);
}

// Each case breaks one rule and expects the refusal to name the line and the reason. A refusal
// empties the whole plan, so a week is never stored in part.
TEST(ImportWeek, ALineThatBreaksAScreensRuleIsRefusedByItsNumberAndNothingIsStored) {
  struct Case {
    const char* what;
    std::string line;
    const char* reason;
  };
  // The reasons are compared as beginnings, so some cases stop after the part that matters. Two
  // cases need company: the team twice in the week needs the line in first, and the team with a
  // stored game needs the game in stored. The limits are tried just past their edge where one
  // exists, such as a total of 100 against 99.9.
  const Case kCases[] = {
      {"an unknown team", Line("2", "Houston Texans", "", "", "Miami Dolphins", "MIA", "-3", "40"),
       "the home team \"Houston Texans\" is not one of the 30 teams of football.dat in 1996"},
      {"the Browns after the move", Line("2", "Buffalo Bills", "", "", "Cleveland Browns", "BUF", "-3", "40"),
       "the away team \"Cleveland Browns\" is not one of the 30 teams"},
      {"a team against itself", Line("2", "Buffalo Bills", "", "", "Buffalo Bills", "BUF", "-3", "40"),
       "a team cannot play itself"},
      {"a spread of 120", Line("2", "Buffalo Bills", "", "", "Miami Dolphins", "BUF", "-120", "40"),
       "the favourite's spread \"-120\" is not a number from -99.9 to 0"},
      {"a spread of two decimals", Line("2", "Buffalo Bills", "", "", "Miami Dolphins", "BUF", "-3.25", "40"),
       "the favourite's spread \"-3.25\""},
      {"a favourite taking points", Line("2", "Buffalo Bills", "", "", "Miami Dolphins", "BUF", "3", "40"),
       "the favourite's spread \"3\""},
      {"a favourite without a spread", Line("2", "Buffalo Bills", "", "", "Miami Dolphins", "BUF", "", "40"),
       "the favourite's spread \"\""},
      {"a spread without a favourite", Line("2", "Buffalo Bills", "", "", "Miami Dolphins", "", "-3", "40"),
       "a spread of \"-3\" without a favourite"},
      {"a favourite who does not play", Line("2", "Buffalo Bills", "", "", "Miami Dolphins", "DAL", "-3", "40"),
       "the favourite \"DAL\" is neither of the two teams"},
      {"an even game with a spread", Line("2", "Buffalo Bills", "", "", "Miami Dolphins", "PICK", "-1", "40"),
       "an even game (PICK) with the spread \"-1\""},
      {"a total of 100", Line("2", "Buffalo Bills", "", "", "Miami Dolphins", "BUF", "-3", "100"),
       "the total \"100\" is not a number from 0 to 99.9"},
      {"a total that is no number", Line("2", "Buffalo Bills", "", "", "Miami Dolphins", "BUF", "-3", "forty"),
       "the total \"forty\""},
      {"a score of 100", Line("2", "Buffalo Bills", "100", "3", "Miami Dolphins", "BUF", "-3", "40"),
       "the home score \"100\" is not a number 0-99"},
      {"one score only", Line("2", "Buffalo Bills", "17", "", "Miami Dolphins", "BUF", "-3", "40"),
       "the away score \"\" is not a number 0-99"},
      {"a team twice in the week", Line("2", "Dallas Cowboys", "", "", "Miami Dolphins", "DAL", "-3", "40"),
       "the Miami Dolphins already play on line 2 in week 02"},
      {"a team with a stored game", Line("2", "New York Jets", "", "", "Denver Broncos", "DEN", "-3", "40"),
       "the Denver Broncos already have a game in week 02 of schedule.dbf: Denver Broncos - Seattle Seahawks"},
      {"a week that is no week", Line("Final", "Buffalo Bills", "", "", "Miami Dolphins", "BUF", "-3", "40"),
       "the week \"Final\" is neither a week number nor a playoff round"},
      {"a playoff flag of neither kind", Line("2", "Buffalo Bills", "", "", "Miami Dolphins", "BUF", "-3", "40", "1996", "yes"),
       "the playoff flag \"yes\" is not TRUE or FALSE"},
  };
  const std::string first = Line("2", "Green Bay Packers", "", "", "Miami Dolphins", "GB", "-3", "40");
  // Codes 04 and 15 are the Denver Broncos at home to the Seattle Seahawks. None of the other
  // cases uses either team, so this game gets in the way of just the one meant for it.
  const season::Game stored = season::NewGame("02", "04", "15");
  for (const Case& c : kCases) {
    // Made a string so that the text is compared and not the two pointers.
    const bool twice = std::string(c.what) == "a team twice in the week";
    const gamedata::GameLines file = File(twice ? std::vector{first, c.line} : std::vector{c.line});
    const gvn_import::ScheduleChanges changes = PlanWeek(file, 1996, 2, true, Names(), std::span(&stored, 1));
    ASSERT_FALSE(changes.refusals.empty()) << c.what;
    EXPECT_EQ(changes.refusals[0].line, twice ? 3 : 2) << c.what;
    // rfind with position 0 looks only at the start, so this asks whether the reason begins with
    // the expected words.
    EXPECT_EQ(changes.refusals[0].reason.rfind(c.reason, 0), 0u) << c.what << ": " << changes.refusals[0].reason;
    EXPECT_TRUE(changes.games.empty()) << c.what;
    EXPECT_TRUE(changes.descriptions.empty()) << c.what;
  }

  // A week the file does not have is refused as a whole.
  const gvn_import::ScheduleChanges none = PlanWeek(File({first}), 1996, 5, false, Names(), {});
  ASSERT_EQ(none.refusals.size(), 1u);
  EXPECT_EQ(none.refusals[0], (gvn_import::Refusal{0, "the file has no game of week 5 of 1996"}));
}

// Totals are worked out from the file and compared with stored records; only teams whose totals
// differ are planned.
TEST(ImportPoints, EveryTeamsGamesAndPointsComeFromTheScoredGamesUpToTheWeek) {
  // Up to week 2 of 1996 the Bills have two games, 23 + 17 = 40 points made and 20 + 10 = 30
  // allowed. The Giants have one, 20 made and 23 allowed. The game without scores, the one of week
  // 3 and the one of 1995 must not count; the 99 points of the last would show at once.
  const gamedata::GameLines file = File({
      Line("1", "Buffalo Bills", "23", "20", "New York Giants", "BUF", "-3.5", "39.5"),
      Line("2", "Buffalo Bills", "17", "10", "New England Patriots", "BUF", "-4.5", "41.5"),
      Line("2", "Miami Dolphins", "", "", "New York Giants", "MIA", "-3", "40"),  // not played yet
      Line("3", "Miami Dolphins", "21", "7", "Buffalo Bills", "MIA", "-3", "40"),
      Line("1", "Miami Dolphins", "99", "0", "Buffalo Bills", "MIA", "-3", "40", "1995"),
  });
  // Thirty-one places, so that a team's code is its index; place 0 stays empty.
  std::vector<std::optional<season::TeamStatistics>> stored(31);
  for (int code = 1; code <= 30; ++code) {
    season::TeamStatistics team;
    team.record = code;
    team.values.fill("     0");
    team.digit_room.fill(6);
    team.flag = "F";
    stored[code] = team;
  }
  // With this total already right, the Giants' description below has to leave out the points
  // allowed.
  stored[25]->value(season::Statistic::PointsAllowed) = "23";  // the Giants as they will be

  const gvn_import::StatisticsChanges changes = PlanPoints(file, 1996, 2, Names(), stored);
  ASSERT_TRUE(changes.refusals.empty()) << changes.refusals[0].reason;
  ASSERT_EQ(changes.teams.size(), 3u);  // the Bills, the Patriots, the Giants
  // The other 27 teams have no counted game, and their zeros match the zeros stored. The Dolphins
  // are among them, as none of their three games counts.
  EXPECT_EQ(changes.unchanged, 27);
  const season::TeamStatistics& bills = changes.teams[0];
  EXPECT_EQ(bills.record, 2);
  // New values come without padding, while a statistic the import does not touch keeps its stored
  // text, blanks included.
  EXPECT_EQ(bills.value(season::Statistic::GamesPlayed), "2");
  EXPECT_EQ(bills.value(season::Statistic::PointsMade), "40");
  EXPECT_EQ(bills.value(season::Statistic::PointsAllowed), "30");
  EXPECT_EQ(bills.value(season::Statistic::Fumbles), "     0");
  EXPECT_EQ(changes.descriptions[0],
            "update Buffalo Bills (record 2), games played 0 -> 2, points made 0 -> 40, points allowed 0 -> 30");
  // The planned teams follow the order of their codes: the Bills with 2 come first and the Giants
  // with 25 last.
  EXPECT_EQ(changes.teams[2].record, 25);
  EXPECT_EQ(changes.descriptions[2], "update New York Giants (record 25), games played 0 -> 1, points made 0 -> 20");

  // A total wider than its field, and a team without a record, are refused; nothing is stored.
  stored[2]->digit_room[static_cast<size_t>(season::Statistic::PointsMade)] = 1;
  stored[30].reset();
  const gvn_import::StatisticsChanges refused = PlanPoints(file, 1996, 2, Names(), stored);
  // Both problems are reported together, not just the first. The Redskins have no game in the
  // file, yet their missing record is refused all the same.
  ASSERT_EQ(refused.refusals.size(), 2u);
  EXPECT_EQ(refused.refusals[0].reason,
            "the points made of the Buffalo Bills, 40, need more digits than teamstat.dbf's field holds (1)");
  EXPECT_EQ(refused.refusals[1].reason, "teamstat.dbf has no record 30 for the Washington Redskins");
  EXPECT_TRUE(refused.teams.empty());
}

}  // namespace
