// What the graphic comparison shows, without a file or a screen: the number texts, the bar rows
// from two statistics records, the adjustment values and the title line.
#include "handicap/comparison.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace handicap {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// handicap itself. Moved into the unnamed namespace below, it would no longer be found and failed
// comparisons would show raw bytes.
void PrintTo(const Bar& bar, std::ostream* out) {
  *out << "{" << bar.x1 << ".." << bar.x2 << " colour " << bar.colour << "}";
}
// The quotes make trailing blanks visible in a failure message, which matters for the padded team
// names in the title line.
void PrintTo(const ScreenText& text, std::ostream* out) {
  *out << "{(" << text.x << ", " << text.y << ") colour " << text.colour << " \"" << text.text
       << "\"}";
}

namespace {

using S = season::Statistic;

// Builds a record from the listed statistics alone; the others stay as a default-constructed
// record has them. Values are given as text, so a case can also hold a blank or damaged field.
season::TeamStatistics Record(std::initializer_list<std::pair<S, const char*>> values) {
  season::TeamStatistics record;
  for (const auto& [statistic, text] : values) record.value(statistic) = text;
  return record;
}

// A value is first brought to eleven significant digits and only then cut. 12.345 with 2 digits
// therefore gives 12.34, while 99.999999999999 has already become 100 before anything is cut off.
TEST(DigitsText, CutsRatherThanRoundsAfterElevenSignificantDigits) {
  const struct {
    double x;
    // From 1 up this counts places after the point. Below 1 it counts from the first nonzero
    // digit, so 0.0625 with 2 gives .062 and not .06; zero itself keeps plain places, as 0.00.
    int digits;
    const char* text;
  } cases[] = {
      {57.142857142857146, 0, "57"},
      {42.857142857142854, 0, "42"},
      {12.345, 2, "12.34"},
      {3.5, 2, "3.50"},
      {0.8125, 2, ".81"},
      {0.0625, 2, ".062"},
      {0, 0, "0"},
      {0, 2, "0.00"},
      {0.5, 0, ".5"},                    // below 1 the first significant digit always shows
      {1234567.891, 2, "1234567.89"},    // a large value keeps its whole part
      {98765432109876.0, 2, "98765432110000."},  // past 11 digits: zeros, nothing after the point
      {99.999999999999, 0, "100"},       // brought to 11 digits before the cut
      {0.99999999999999, 2, "1.00"},
      {-4.25, 2, "-4.25"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DigitsText(c.x, c.digits), c.text) << c.x << " with " << c.digits;
  // Infinity, the result of dividing by zero, gets the same dash as a figure that cannot be worked
  // out.
  EXPECT_EQ(DigitsText(1.0 / 0.0, 2), "-");
  // Written out, 1e300 has 301 digits before the point, so the expected length shows the limit of
  // 255 characters. The next line reaches the same limit through leading zeros.
  EXPECT_EQ(DigitsText(1e300, 2).size(), 255u);
  EXPECT_EQ(DigitsText(1e-300, 2).size(), 255u);
}

// One half of one row from one record: what it divides, its bars and its texts.
struct RowCase {
  const char* what;
  // The list only refers to its array, which lives as long as the cases array initialised in
  // place. A copy of a RowCase does not prolong that life, so the loop goes through the cases by
  // reference.
  std::initializer_list<std::pair<S, const char*>> statistics;
  // Rows are 24 pixels apart, so the usual text height is 119 + 24 * row: 119 for row 0, 215 for
  // row 4, 383 for row 11.
  size_t row;  // from 0
  // A share of 100% spans 150 pixels, and ends are rounded: 180 of 300 gives 90, three of four
  // gives 112.5 and so 113.
  std::vector<Bar> bars;
  // Each text starts 8 pixels right of its bar's start, as 88 for a bar from 80. A dash takes
  // colour 7 and comes without a bar.
  std::vector<ScreenText> texts;
};

TEST(ComparisonRows, BarsAndTextsOfOneHalfFromOneRecord) {
  const RowCase cases[] = {
      {"320 passes and 280 runs: 53% cut on 80 pixels, the light blue rest 46%",
       {{S::PassAttempts, "320"}, {S::RushAttempts, "280"}},
       0,
       {{0, 80, 1}, {80, 150, 9}},
       {{8, 119, 15, "53%"}, {88, 119, 15, "46%"}}},
      {"180 of 300 passes completed",
       {{S::PassCompletions, "180"}, {S::PassAttempts, "300"}},
       2,
       {{0, 90, 5}},
       {{8, 167, 15, "60%"}}},
      {"14.2 yards per completion on 95 pixels, 4.1 per run on 41 from 100 in",
       {{S::PassingYards, "1420"}, {S::PassCompletions, "100"}, {S::RushingYards, "410"},
        {S::RushAttempts, "100"}},
       4,
       {{0, 95, 4}, {100, 141, 12}},
       {{8, 215, 15, "14.20"}, {108, 215, 15, "4.10"}}},
      {"17 yards per completion: 113 pixels, past the start of the yards per run",
       {{S::PassingYards, "1700"}, {S::PassCompletions, "100"}, {S::RushingYards, "100"},
        {S::RushAttempts, "100"}},
       4,
       {{0, 113, 4}, {100, 110, 12}},
       {{8, 215, 15, "17.00"}, {108, 215, 15, "1.00"}}},
      {"three of four touchdowns passing: the rest in black, a pixel higher on the left",
       {{S::PassingTouchdowns, "3"}, {S::RushingTouchdowns, "1"}},
       6,
       {{0, 113, 2}, {113, 150, 10}},
       {{8, 263, 15, "75%"}, {121, 262, 0, "25%"}}},
      {"0.625 interceptions per game: .62 on 31 pixels",
       {{S::Interceptions, "5"}, {S::GamesPlayed, "8"}},
       8,
       {{0, 31, 14}},
       {{8, 311, 0, ".62"}}},
      {"no passes or runs yet: no bar, a dash",
       {{S::PassAttempts, "0"}, {S::RushAttempts, "0"}},
       0,
       {},
       {{8, 119, 7, "-"}}},
      {"no touchdown of either kind",
       {{S::PassingTouchdowns, "0"}, {S::RushingTouchdowns, "0"}},
       6,
       {},
       {{8, 263, 7, "-"}}},
      {"no completions yet: a dash for them, the runs still shown",
       {{S::PassingYards, "0"}, {S::PassCompletions, "0"}, {S::RushingYards, "410"},
        {S::RushAttempts, "100"}},
       4,
       {{100, 141, 12}},
       {{8, 215, 7, "-"}, {108, 215, 15, "4.10"}}},
      {"no game played",
       {{S::PointsMade, "0"}, {S::GamesPlayed, "0"}},
       11,
       {},
       {{8, 383, 7, "-"}}},
      {"a blank statistic counts as 0",
       {{S::Fumbles, "   12"}, {S::GamesPlayed, "     "}},
       9,
       {},
       {{8, 335, 7, "-"}}},
      {"a damaged count: the bar is kept within the screen's width",
       {{S::PointsMade, "1e30"}, {S::GamesPlayed, "1"}},
       11,
       {{0, 640, 3}},
       {{8, 383, 15, "1" + std::string(30, '0') + "."}}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    const season::TeamStatistics record = Record(c.statistics);
    const HalfFigures figures = FiguresOf(BarRows()[c.row], 0, &record);
    // Whole vectors are compared, so an extra bar or a different order fails as well.
    EXPECT_EQ(figures.bars, c.bars);
    EXPECT_EQ(figures.texts, c.texts);
  }
}

TEST(ComparisonRows, EachHalfSetsOneTeamsOffenceAgainstTheOthersDefence) {
  // The points per game come out as 20, 10, 5 and 40 over the two records. As all four differ, a
  // swapped team or a swapped half shows up in the checks of rows 11 and 12.
  const season::TeamStatistics visitor =
      Record({{S::PassAttempts, "300"}, {S::RushAttempts, "100"}, {S::OpponentPassAttempts, "100"},
              {S::OpponentRushAttempts, "100"}, {S::PointsMade, "80"}, {S::PointsAllowed, "160"},
              {S::GamesPlayed, "4"}});
  const season::TeamStatistics home =
      Record({{S::PassAttempts, "200"}, {S::RushAttempts, "200"}, {S::OpponentPassAttempts, "100"},
              {S::OpponentRushAttempts, "300"}, {S::PointsMade, "40"}, {S::PointsAllowed, "20"},
              {S::GamesPlayed, "4"}});
  const auto rows = ComparisonRows(visitor, home);
  // Using at(0) makes a half without texts throw and fail the test instead of reading past the
  // end.
  auto first_text = [&](size_t row, size_t half) { return rows[row][half].texts.at(0).text; };
  EXPECT_EQ(first_text(0, 0), "75%");    // the visitor's passes
  EXPECT_EQ(first_text(0, 1), "50%");    // the home team's
  EXPECT_EQ(first_text(1, 0), "25%");    // what the home team allowed
  EXPECT_EQ(first_text(1, 1), "50%");    // what the visitor allowed
  EXPECT_EQ(first_text(11, 0), "20.00");  // visitor's points per game
  EXPECT_EQ(first_text(11, 1), "10.00");
  EXPECT_EQ(first_text(12, 0), "5.00");   // allowed by the home team
  EXPECT_EQ(first_text(12, 1), "40.00");

  // Without the home team's record its halves say so, and the visitor's are still drawn.
  const auto without_home = ComparisonRows(visitor, std::nullopt);
  for (size_t r = 0; r < kRowCount; ++r) {
    // Which team fills the left half changes from row to row, so the half that lacks its record
    // has to be looked up for each row.
    const bool home_on_left = BarRows()[r].left == season::Side::Home;
    const HalfFigures& missing = without_home[r][home_on_left ? 0 : 1];
    SCOPED_TRACE(r);
    EXPECT_TRUE(missing.bars.empty());
    // This must be an ASSERT, since the next line reads the first element.
    ASSERT_EQ(missing.texts.size(), 1u);
    EXPECT_EQ(missing.texts[0].text, kNoStatistics);
    // The visitor's half has to match the comparison made with both records, so a missing opponent
    // may not alter it.
    EXPECT_EQ(without_home[r][home_on_left ? 1 : 0].texts, rows[r][home_on_left ? 1 : 0].texts);
  }
}

TEST(AdjustmentTexts, InjuryValuesInTheirColoursAndTheWeatherCodes) {
  // The arguments are the week, the home team and the visitor.
  season::Game game = season::NewGame("05", "01", "20");
  game.visitor_injury[0] = "20";  // quarterback, M 15: stronger by 5
  game.home_injury[0] = "05";     // weaker by 5
  game.visitor_injury[4] = "40";  // defensive line, M 20: stronger by 20
  game.home_injury[1] = "10";     // running backs, M 10: weaker by 10
  game.home_injury[6] = "31";     // past 2M (not entered by this system): shown as v - M
  game.weather = {"OF", "00", "DE"};
  game.spread = "03.5";
  const std::vector<ScreenText> texts = AdjustmentTexts(game);
  // Looks for one text anywhere in the result, so neither the order nor additional texts are
  // checked.
  auto has = [&](const ScreenText& wanted) {
    for (const ScreenText& text : texts)
      if (text == wanted) return true;
    return false;
  };
  // A value up to M is shown as it is in colour 12, a larger one as v - M in colour 9: 20 with M
  // 15 gives 05 in 9, 10 with M 10 stays 10 in 12. An untouched entry therefore reads 00 in 12.
  // The home columns are not evenly spaced: 416, 444, 474.
  const ScreenText expected[] = {
      {0, 72, 9, "05"},   {416, 72, 12, "05"}, {28, 72, 12, "00"},   {112, 72, 9, "20"},
      {444, 72, 12, "10"}, {582, 72, 9, "16"}, {474, 72, 12, "00"},
      {272, 72, 3, "OF  00  DE"}, {160, 20, 3, "Spread: 03.5"}, {400, 20, 13, "OV/UN: 00.0"},
  };
  for (const ScreenText& text : expected) EXPECT_TRUE(has(text)) << testing::PrintToString(text);
}

TEST(TitleTexts, TheFavouriteIsRedAtHomeOrAway) {
  season::Game game = season::NewGame("05", "01", "20");
  // Both names are padded to 21 characters, and the title keeps the blanks in front of the dashes.
  const std::string home = "Buffalo Bills        ", visitor = "Dallas Cowboys       ";
  // The prediction holds two digits per team, home first: 2417 means home 24, visitor 17.
  const std::vector<ScreenText> home_favoured = TitleTexts(game, "2417", home, visitor);
  const std::vector<ScreenText> expected_home{
      {0, 0, 11, visitor + "-- 17"}, {312, 0, 7, "at"}, {400, 0, 12, home + "-- 24"}};
  EXPECT_EQ(home_favoured, expected_home);

  // Only the favourite changes, not the prediction. The colours must swap although the home team
  // is still predicted to win 24 to 17.
  game.favorite = "20";
  const std::vector<ScreenText> expected_away{
      {0, 0, 12, visitor + "-- 17"}, {312, 0, 7, "at"}, {400, 0, 11, home + "-- 24"}};
  EXPECT_EQ(TitleTexts(game, "2417", home, visitor), expected_away);

  // An empty prediction marks both teams, while the favourite set above still lets the line
  // appear.
  const std::vector<ScreenText> no_prediction = TitleTexts(game, "", home, visitor);
  ASSERT_EQ(no_prediction.size(), 3u);
  EXPECT_EQ(no_prediction[0].text, visitor + "-- NO STATS");
  EXPECT_EQ(no_prediction[2].text, home + "-- NO STATS");

  game.favorite = "00";  // neither team: no title line
  EXPECT_TRUE(TitleTexts(game, "2417", home, visitor).empty());
}

}  // namespace
}  // namespace handicap
