// Scoring: one table of pick-against-game cases, then the rows that the two results screens are
// drawn from (a week of one pick table, a season's weeks and totals).
#include "season/scoring.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace season {
namespace {

constexpr const char* kHome = "01";
constexpr const char* kVisitor = "17";

Game GameWith(const std::string& week, const std::string& home_score, const std::string& visitor_score) {
  Game game = NewGame(week, kHome, kVisitor);
  game.home_score = home_score;
  game.visitor_score = visitor_score;
  return game;
}

Pick PickOf(const Game& game) {
  Pick pick = PickOfGame(game);
  pick.ats_pick = kNoPick;
  pick.ats_star = kStarUnrated;
  pick.total_pick = kNoPick;
  pick.total_star = kStarUnrated;
  return pick;
}

constexpr PickResult Ats(int stars, Outcome outcome) { return {stars, outcome}; }
constexpr PickResult Ou(int stars, Outcome outcome) { return {kFirstOverUnderCategory + stars, outcome}; }
constexpr auto W = Outcome::Win, L = Outcome::Loss, P = Outcome::Push;

struct Case {
  const char* name;
  // The pick's line and picks.
  const char* favorite;
  const char* spread;
  const char* over_under;
  const char* ats_pick;
  const char* ats_star;
  const char* total_pick;
  const char* total_star;
  // The final score in the schedule.
  const char* home_score;
  const char* visitor_score;
  std::optional<PickResult> against_spread;
  std::optional<PickResult> over_under_result;
  bool unplayed = false;
};

const Case kCases[] = {
    // Home favoured by 3.5, 24-17: the favourite covers by 3.5, the underdog misses by it.
    {"home favourite covers", kHome, "03.5", "00.0", kHome, "0", "00", "5", "24", "17", Ats(0, W), {}},
    {"home underdog misses", kHome, "03.5", "00.0", kVisitor, "2", "00", "5", "24", "17", Ats(2, L), {}},
    // The visitor favoured by 7 wins 27-20: exactly the spread, a push either way.
    {"visitor favourite pushes", kVisitor, "07.0", "00.0", kVisitor, "1", "00", "5", "20", "27", Ats(1, P), {}},
    {"home underdog pushes", kVisitor, "07.0", "00.0", kHome, "4", "00", "5", "20", "27", Ats(4, P), {}},
    {"visitor favourite by more", kVisitor, "07.0", "00.0", kVisitor, "3", "00", "5", "10", "27", Ats(3, W), {}},
    // A total of 41 against 41.5 and 41.0.
    {"over half a point short", kHome, "03.5", "41.5", "00", "5", "OV", "0", "24", "17", {}, Ou(0, L)},
    {"under by half a point", kHome, "03.5", "41.5", "00", "5", "UN", "3", "24", "17", {}, Ou(3, W)},
    {"over on the line", kHome, "03.5", "41.0", "00", "5", "OV", "2", "24", "17", {}, Ou(2, P)},
    {"under on the line", kHome, "03.5", "41.0", "00", "5", "UN", "4", "24", "17", {}, Ou(4, P)},
    {"both picks of one game", kHome, "03.5", "41.5", kHome, "1", "UN", "1", "24", "17", Ats(1, W), Ou(1, W)},
    // Not rated, or not a rating: whatever the pick field holds, nothing counts.
    {"rated 5", kHome, "03.5", "41.5", kHome, "5", "OV", "5", "24", "17", {}, {}},
    {"rating blank", kHome, "03.5", "41.5", kHome, " ", "OV", "", "24", "17", {}, {}},
    {"rating not a digit", kHome, "03.5", "41.5", kHome, "*", "OV", "9", "24", "17", {}, {}},
    // A game without a score yet: nothing counts, whichever side was taken.
    {"unplayed under", kHome, "03.5", "41.5", kVisitor, "0", "UN", "0", "00", "00", {}, {}, true},
    {"unplayed favourite", kHome, "03.5", "41.5", kHome, "4", "OV", "4", "00", "00", {}, {}, true},
    // A shut-out is a played game.
    {"shut-out", kHome, "03.5", "41.5", kHome, "0", "UN", "0", "10", "00", Ats(0, W), Ou(0, W)},
    // A rating given before a team was chosen, or a team that does not play: no result.
    {"rating without a team", kHome, "03.5", "41.5", "00", "2", "00", "2", "24", "17", {}, {}},
    {"team not in the game", kHome, "03.5", "41.5", "05", "2", "OV", "2", "24", "17", {}, Ou(2, L)},
    // A favourite that is neither team names no line; the total still counts.
    {"favourite of neither team", "05", "03.5", "41.5", kHome, "0", "OV", "0", "24", "17", {}, Ou(0, L)},
    // An over/under pick that is neither OV nor UN.
    {"over/under pick damaged", kHome, "03.5", "41.5", kHome, "0", "ov", "0", "24", "17", Ats(0, W), {}},
};

TEST(ScorePick, CasesOfOnePickAgainstItsGame) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Game game = GameWith("05", c.home_score, c.visitor_score);
    Pick pick = PickOf(game);
    pick.favorite = c.favorite;
    pick.spread = c.spread;
    pick.over_under = c.over_under;
    pick.ats_pick = c.ats_pick;
    pick.ats_star = c.ats_star;
    pick.total_pick = c.total_pick;
    pick.total_star = c.total_star;
    const PickScore score = ScorePick(pick, &game);
    EXPECT_EQ(score.against_spread, c.against_spread);
    EXPECT_EQ(score.over_under, c.over_under_result);
    EXPECT_EQ(score.unplayed, c.unplayed);
  }
}

TEST(ScorePick, AGameNoLongerInTheScheduleCountsNowhereAndIsNotUnplayed) {
  Pick pick = PickOf(GameWith("05", "24", "17"));
  pick.ats_pick = kHome;
  pick.ats_star = "0";
  EXPECT_EQ(ScorePick(pick, nullptr), PickScore{});
}

TEST(ScorePick, ThePickIsScoredAgainstItsOwnLineNotTheSchedulesLaterOne) {
  // A member's week was copied before the spreads were in: the home team favoured by 0. The
  // schedule later makes the visitor a 7-point favourite; the visitor wins 27-20.
  Game game = GameWith("05", "20", "27");
  Pick pick = PickOf(game);
  game.favorite = kVisitor;
  game.spread = "07.0";
  pick.ats_pick = kVisitor;
  pick.ats_star = "0";
  // Taken straight up, the visitor won by 7.
  EXPECT_EQ(ScorePick(pick, &game).against_spread, Ats(0, W));
}

// The search of the season and the index of its weeks answer alike.
TEST(FindGameOfPick, TheFirstGameOfTheWeekBetweenThePicksTeams) {
  std::vector<Game> games{GameWith("04", "10", "03"), GameWith("05", "24", "17"),
                          GameWith("05", "31", "30")};
  games.push_back(NewGame("05", kVisitor, kHome));  // the return game, teams the other way
  games.push_back(NewGame(" 5", kHome, kVisitor));
  const Pick pick = PickOf(games[1]);
  Pick reversed = pick;
  std::swap(reversed.home, reversed.visitor);
  const GamesByWeek by_week(games);
  const struct {
    const char* week;
    const Pick& pick;
    const Game* game;
  } cases[] = {
      {"05", pick, &games[1]},
      {"04", pick, &games[0]},
      {"05", reversed, &games[3]},
      {"04", reversed, nullptr},
      {"06", pick, nullptr},
      {"5", pick, nullptr},  // week codes compare as stored
      {" 5", pick, &games[4]},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("week \"") + c.week + "\"" + (&c.pick == &reversed ? " reversed" : ""));
    EXPECT_EQ(FindGameOfPick(games, c.week, c.pick), c.game);
    EXPECT_EQ(by_week.FindGameOfPick(c.week, c.pick), c.game);
  }
}

TEST(SeasonWeekOf, TheWeekFieldsDecimalValueFrom1To30) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"01", 1}, {"05", 5}, {"30", 30}, {" 7", 7}, {"00", {}}, {"31", {}},
      {"P3", {}}, {"", {}}, {"7 ", {}}, {"-1", {}}, {"2.5", {}},
  };
  for (const auto& [week, expected] : cases) {
    Pick pick;
    pick.week = week;
    EXPECT_EQ(SeasonWeekOf(pick), expected) << '"' << week << '"';
  }
}

// A pick of the week with the given picks; the game is the week's game between kHome and kVisitor.
Pick WeekPick(const std::string& week, const char* ats_pick, const char* ats_star,
              const char* total_pick = "00", const char* total_star = "5") {
  Pick pick = PickOf(GameWith(week, "00", "00"));
  pick.spread = "03.5";
  pick.over_under = "41.5";
  pick.ats_pick = ats_pick;
  pick.ats_star = ats_star;
  pick.total_pick = total_pick;
  pick.total_star = total_star;
  return pick;
}

TEST(ScoreSeason, AOneStarWinAndAThreeStarLossInWeek5) {
  std::vector<Game> games{GameWith("05", "24", "17")};
  const std::vector<Pick> picks{WeekPick("05", kHome, "1"), WeekPick("05", kVisitor, "3")};
  const SeasonResults results = ScoreSeason(picks, games);

  const ResultsRow& week5 = results.weeks[4];
  EXPECT_TRUE(week5.has_picks);
  EXPECT_FALSE(week5.last_game_unplayed);
  const char* row[] = {"00 00 00", "01 00 00", "00 00 00", "00 01 00", "00 00 00"};
  const char* totals[] = {"0-0-0", "1-0-0", "0-0-0", "0-1-0", "0-0-0"};
  for (int c = 0; c < kRatingCount; ++c) {
    EXPECT_EQ(RowTallyText(week5.tally, c), row[c]) << c;
    EXPECT_EQ(TotalTallyText(results.totals, c), totals[c]) << c;
  }
  for (int c = kFirstOverUnderCategory; c < kCategoryCount; ++c)
    EXPECT_EQ(TotalTallyText(results.totals, c), "0-0-0") << c;
  for (int w = 1; w <= kSeasonWeeks; ++w) {
    if (w == 5) continue;
    EXPECT_FALSE(results.weeks[static_cast<size_t>(w - 1)].has_picks) << w;
  }
}

TEST(ScoreSeason, WeeksAddUpToTheTotalsAndPreseasonPicksCountNowhere) {
  std::vector<Game> games{GameWith("01", "24", "17"), GameWith("02", "24", "17"),
                          GameWith("P3", "24", "17")};
  const std::vector<Pick> picks{
      WeekPick("01", kHome, "2", "UN", "0"), WeekPick("P3", kHome, "2", "UN", "0"),
      WeekPick("02", kHome, "2", "OV", "0"), WeekPick("02", kVisitor, "2"),
      WeekPick("30", kHome, "2"),  // its game is not in the schedule
  };
  const SeasonResults results = ScoreSeason(picks, games);
  EXPECT_EQ(RowTallyText(results.weeks[0].tally, 2), "01 00 00");
  EXPECT_EQ(RowTallyText(results.weeks[1].tally, 2), "01 01 00");
  EXPECT_EQ(RowTallyText(results.weeks[1].tally, 5), "00 01 00");
  EXPECT_TRUE(results.weeks[29].has_picks);  // drawn, with nothing counted
  EXPECT_EQ(RowTallyText(results.weeks[29].tally, 2), "00 00 00");
  EXPECT_EQ(TotalTallyText(results.totals, 2), "2-1-0");
  EXPECT_EQ(TotalTallyText(results.totals, 5), "1-1-0");  // the pre-season under is not in it

  // The all-users table matches the week code as text: the pre-season week has its row.
  const ResultsRow preseason = ScoreWeek(picks, "P3", games);
  EXPECT_TRUE(preseason.has_picks);
  EXPECT_EQ(RowTallyText(preseason.tally, 2), "01 00 00");
  EXPECT_EQ(RowTallyText(preseason.tally, 5), "01 00 00");
}

TEST(ScoreWeek, ARowIsRedWhenItsLastFoundGameHasNoScore) {
  const std::vector<Game> games{GameWith("05", "24", "17"), NewGame("05", "02", "18")};
  Pick played = WeekPick("05", kHome, "0", "UN", "0");
  Pick unplayed = WeekPick("05", "02", "0", "UN", "0");
  unplayed.home = "02";
  unplayed.visitor = "18";
  unplayed.favorite = "02";
  Pick gone = WeekPick("05", kHome, "0");
  gone.visitor = "19";

  struct RowCase {
    const char* name;
    std::vector<Pick> picks;
    bool red;
  };
  const RowCase cases[] = {
      {"played only", {played}, false},
      {"unplayed last", {played, unplayed}, true},
      {"unplayed first", {unplayed, played}, false},
      {"a gone game after the unplayed one", {unplayed, gone}, true},
      {"gone only", {gone}, false},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ResultsRow row = ScoreWeek(c.picks, "05", games);
    EXPECT_TRUE(row.has_picks);
    EXPECT_EQ(row.last_game_unplayed, c.red);
  }
  // Whatever the colour, only the played game counts: the under of a coming week is no win.
  const ResultsRow row = ScoreWeek(std::vector<Pick>{played, unplayed}, "05", games);
  EXPECT_EQ(RowTallyText(row.tally, 0), "01 00 00");
  EXPECT_EQ(RowTallyText(row.tally, 5), "01 00 00");

  EXPECT_FALSE(ScoreWeek(std::vector<Pick>{played}, "06", games).has_picks);
}

TEST(TallyText, CountsPastTwoDigitsAreWrittenWhole) {
  Tally tally;
  PickScore win;
  win.against_spread = Ats(0, W);
  for (int i = 0; i < 100; ++i) tally.Add(win);
  EXPECT_EQ(RowTallyText(tally, 0), "100 00 00");
  EXPECT_EQ(TotalTallyText(tally, 0), "100-0-0");
}

}  // namespace
}  // namespace season
