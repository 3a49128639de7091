/*
 * Turns one game's record and two teams' statistics into texts and bars with finished coordinates,
 * colours and wording, ready to be drawn. The bar rows are driven by the table kBarRows:
 * ComparisonRows picks the team for each half, FiguresOf divides the counts the row names, and
 * Width and DigitsText turn each quotient into pixels and characters. A quotient that can't be
 * formed travels as an empty optional and ends as a dash without a bar. Row figures are measured
 * from the left edge of their half, so the caller adds kHalfLeft, while the title and adjustment
 * texts carry viewport positions. The functions keep no state between calls and can be called in
 * any order.
 */
#include "handicap/comparison.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gfx.h"
#include "season/codes.h"

namespace handicap {
namespace {

using S = season::Statistic;
using season::Side;

// Bounds both the zeros written after the point and the digits written before it, so even 1e300
// gives a text of limited length.
constexpr size_t kMaxText = 255;
constexpr int kSignificantDigits = 11;
constexpr int kTextInset = 8;  // a value's text starts this far into its bar
// A bar wider than the screen looks no different once clipped; keeping it within the screen's
// width keeps every coordinate far from the 16-bit range that drawing takes.
constexpr int kWidestBar = 640;

// 100 percent fills the half, so one percent is 1.5 pixels. When this describes the second part of
// a Share row, only its two colours are read: that bar's position follows from the first one.
constexpr BarPart Percent(int colour, int text_colour) {
  return {100, kHalfWidth, 0, colour, text_colour};
}
// `full` is the rate that fills the half, not a limit. With 40 points as full, 24 points a game
// give 24 / 40 * 150 = 90 pixels, and 44 points run past the half to 165.
constexpr BarPart PerGame(double full, int colour, int text_colour) {
  return {full, kHalfWidth, 0, colour, text_colour};
}
// The two rates of the yards rows: 15 yards per completion on 100 pixels, then 5 yards per run
// on 50 pixels from 100 pixels in.
constexpr BarPart kYardsPerCompletion{15, 100, 0, gfx::RED, gfx::WHITE};
constexpr BarPart kYardsPerRun{5, 50, 100, gfx::LIGHTRED, gfx::WHITE};
constexpr const char* kAllowed = "Allowed by opponent";

// Bars are 16 high and rows 24 apart, from 112 to 400. In the "Allowed" rows `left` changes to
// Home and the counts are the opponents' (or the points allowed), which keeps one team's offence
// above the other's defence in the same half. The list must hold exactly kRowCount rows: a shorter
// one still compiles and leaves rows with a null label at the end.
constexpr std::array<BarRow, kRowCount> kBarRows{{
    {.label = "Passes/Runs per game", .bar_top = 112, .left = Side::Visitor,
     .rule = RowRule::Share, .a = S::PassAttempts, .b = S::RushAttempts,
     .first = Percent(gfx::BLUE, gfx::WHITE), .second = Percent(gfx::LIGHTBLUE, gfx::WHITE)},
    {.label = kAllowed, .bar_top = 136, .left = Side::Home, .rule = RowRule::Share,
     .a = S::OpponentPassAttempts, .b = S::OpponentRushAttempts,
     .first = Percent(gfx::BLUE, gfx::WHITE), .second = Percent(gfx::LIGHTBLUE, gfx::WHITE)},
    {.label = "Passes completed %", .bar_top = 160, .left = Side::Visitor,
     .rule = RowRule::Percent, .a = S::PassCompletions, .b = S::PassAttempts,
     .first = Percent(gfx::MAGENTA, gfx::WHITE)},
    {.label = kAllowed, .bar_top = 184, .left = Side::Home, .rule = RowRule::Percent,
     .a = S::OpponentPassCompletions, .b = S::OpponentPassAttempts,
     .first = Percent(gfx::LIGHTMAGENTA, gfx::WHITE)},
    {.label = "Yds/completion Yds/run", .bar_top = 208, .left = Side::Visitor,
     .rule = RowRule::TwoRates, .a = S::PassingYards, .b = S::PassCompletions,
     .c = S::RushingYards, .d = S::RushAttempts, .first = kYardsPerCompletion,
     .second = kYardsPerRun},
    {.label = kAllowed, .bar_top = 232, .left = Side::Home, .rule = RowRule::TwoRates,
     .a = S::OpponentPassingYards, .b = S::OpponentPassCompletions,
     .c = S::OpponentRushingYards, .d = S::OpponentRushAttempts, .first = kYardsPerCompletion,
     .second = kYardsPerRun},
    // The rest of the touchdowns is written in black on its light green bar; on the left half
    // one pixel higher than everywhere else, as this screen has always drawn it.
    {.label = "% TD by pass/run", .bar_top = 256, .left = Side::Visitor, .rule = RowRule::Share,
     .a = S::PassingTouchdowns, .b = S::RushingTouchdowns,
     .first = Percent(gfx::GREEN, gfx::WHITE), .second = Percent(gfx::LIGHTGREEN, gfx::BLACK),
     .left_rest_raise = 1},
    {.label = kAllowed, .bar_top = 280, .left = Side::Home, .rule = RowRule::Share,
     .a = S::OpponentPassingTouchdowns, .b = S::OpponentRushingTouchdowns,
     .first = Percent(gfx::GREEN, gfx::WHITE), .second = Percent(gfx::LIGHTGREEN, gfx::BLACK)},
    {.label = "Interceptions / game", .bar_top = 304, .left = Side::Visitor,
     .rule = RowRule::Rate, .a = S::Interceptions, .b = S::GamesPlayed,
     .first = PerGame(3, gfx::YELLOW, gfx::BLACK)},
    {.label = "Fumbles / game", .bar_top = 328, .left = Side::Visitor, .rule = RowRule::Rate,
     .a = S::Fumbles, .b = S::GamesPlayed, .first = PerGame(5, gfx::BROWN, gfx::WHITE)},
    {.label = "Fieldgoals / game", .bar_top = 352, .left = Side::Visitor, .rule = RowRule::Rate,
     .a = S::FieldGoals, .b = S::GamesPlayed, .first = PerGame(5, gfx::DARKGRAY, gfx::WHITE)},
    {.label = "Points / game", .bar_top = 376, .left = Side::Visitor, .rule = RowRule::Rate,
     .a = S::PointsMade, .b = S::GamesPlayed, .first = PerGame(40, gfx::CYAN, gfx::WHITE)},
    {.label = kAllowed, .bar_top = 400, .left = Side::Home, .rule = RowRule::Rate,
     .a = S::PointsAllowed, .b = S::GamesPlayed,
     .first = PerGame(40, gfx::LIGHTCYAN, gfx::BLACK)},
}};

// numerator / denominator * factor, or nothing for a divisor of 0 or a result that is not a
// finite number.
std::optional<double> Divide(double numerator, double denominator, double factor = 1) {
  if (denominator == 0) return std::nullopt;
  const double value = numerator / denominator * factor;
  // Very large counts can overflow to infinity, and damaged ones may not be numbers at all.
  // Stopping both here means Width and DigitsText get finite values from FiguresOf.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// The clamp works on the double, before the cast, because converting a double outside the range of
// int is undefined. A negative value gives a negative width, so its bar runs left from bar_x.
int Width(double value, const BarPart& part) {
  return static_cast<int>(std::clamp(std::round(value / part.full * part.pixels),
                                     -double{kWidestBar}, double{kWidestBar}));
}

// The percentage is cut, not rounded: 66.67 becomes "66%". Below 1 the first significant digit is
// still shown, so 0.5 becomes ".5%" rather than "0%".
std::string PercentText(double percent) { return DigitsText(percent, 0) + "%"; }

ScreenText Dash(const BarPart& part, int y) {
  return {part.bar_x + kTextInset, y, kNoValueColour, kNoValue};
}

// One value on its own bar: a percentage or a rate of two digits.
void AddValue(HalfFigures& figures, const BarPart& part, std::optional<double> value, int y,
              bool percent) {
  // A missing value differs from a value of 0: the first has a dash and no bar, the second has a
  // bar of no width and the text "0.00" or "0%".
  if (!value) {
    figures.texts.push_back(Dash(part, y));
    return;
  }
  const int width = Width(*value, part);
  figures.bars.push_back({part.bar_x, part.bar_x + width, part.colour});
  figures.texts.push_back({part.bar_x + kTextInset, y, part.text_colour,
                           percent ? PercentText(*value) : DigitsText(*value, 2)});
}

}  // namespace

std::string DigitsText(double x, int digits) {
  if (!std::isfinite(x)) return kNoValue;
  // The rest of the function relies on the first character of the formatted number being a digit,
  // so the sign is taken off here and put back in front. The text is cut again because the sign
  // adds a character.
  if (x < 0) return ("-" + DigitsText(-x, digits)).substr(0, kMaxText);
  // A negative count would become a huge size_t in the casts below.
  digits = std::max(digits, 0);

  // d0.d1...d10e+X: the 11 significant digits and the exponent.
  char form[40];
  // Rounding to 11 significant digits first removes binary noise that cutting would expose. 29
  // completions in 100 attempts come to 28.999999999999996 percent, which would be cut to "28";
  // after this step the digits are 29000000000 with exponent 1, and the text is "29".
  std::snprintf(form, sizeof form, "%.*e", kSignificantDigits - 1, x);
  const char* exponent_mark = std::strchr(form, 'e');
  if (exponent_mark == nullptr) return kNoValue;
  const int exponent = std::atoi(exponent_mark + 1);
  std::string significant(1, form[0]);
  // form[1] is the decimal point, so the remaining ten digits start at form + 2.
  significant.append(form + 2, static_cast<size_t>(kSignificantDigits - 1));

  std::string text;
  if (exponent < 0) {
    // Below 1: the point, the zeros after it, and the first significant digit always; the
    // following ones only for two digits or more.
    text = "." + std::string(std::min<size_t>(static_cast<size_t>(-exponent - 1), kMaxText), '0');
    text += significant[0];
    // Below 1, `digits` counts from the first significant digit, not from the point: 0.0625 with
    // one digit gives ".06".
    if (digits > 1) text += significant.substr(1, static_cast<size_t>(digits - 1));
  } else {
    // The exponent plus one is the number of digits before the point: 345.6 has exponent 2, hence
    // three whole digits.
    const auto whole = static_cast<size_t>(std::min(exponent + 1, static_cast<int>(kMaxText)));
    text = significant.substr(0, whole);
    text.resize(whole, '0');  // past the 11 significant digits the whole part is zeros
    if (digits > 0) {
      text += ".";
      // substr throws when its start lies beyond the end, which would happen with more than 11
      // whole digits. From 11 whole digits on, no decimals are left to add.
      if (whole < significant.size())
        text += significant.substr(whole, static_cast<size_t>(digits));
    }
  }
  return text.substr(0, kMaxText);
}

// The comparison is strict, so M itself is still on the weaker side. With M = 10, a stored 10
// shows 10 in light red, 11 shows 1 in light blue and 13 shows 3 in light blue.
ScreenText ShownInjury(const std::string& stored, int max_steps, int x, int y) {
  const int v = season::WholeValue(stored);
  const bool stronger = v > max_steps;
  return {x, y, stronger ? gfx::LIGHTBLUE : gfx::LIGHTRED,
          season::TwoDigitCode(stronger ? v - max_steps : v)};
}

std::vector<ScreenText> TitleTexts(const season::Game& game, const std::string& prediction,
                                   const std::string& home_name, const std::string& visitor_name) {
  constexpr int kFavouriteColour = gfx::LIGHTRED, kUnderdogColour = gfx::LIGHTCYAN;
  int home_colour = 0, visitor_colour = 0;
  // The favourite is matched by team code, not by the names shown. The zero colours set above
  // never reach a text, since a favourite that matches neither team returns an empty list.
  if (game.favorite == game.home) {
    home_colour = kFavouriteColour;
    visitor_colour = kUnderdogColour;
  } else if (game.favorite == game.visitor) {
    home_colour = kUnderdogColour;
    visitor_colour = kFavouriteColour;
  } else {
    return {};
  }
  // The home points come first in the prediction although the visitor is written first on screen:
  // "2417" gives the home team 24 and the visitor 17. The length test also keeps substr from
  // starting beyond the end of a short text.
  const bool predicted = prediction.size() >= 4;
  const std::string home_points = predicted ? prediction.substr(0, 2) : "NO STATS";
  const std::string visitor_points = predicted ? prediction.substr(2, 2) : "NO STATS";
  return {
      {0, 0, visitor_colour, visitor_name + "-- " + visitor_points},
      {312, 0, gfx::LIGHTGRAY, "at"},
      {400, 0, home_colour, home_name + "-- " + home_points},
  };
}

std::vector<ScreenText> AdjustmentTexts(const season::Game& game) {
  constexpr int kHeadingColour = gfx::CYAN, kValueY = 72;
  // Where each injury value goes, in the order of the season's injury groups (quarterback to
  // secondary): the visitor's on the left, the home team's on the right.
  constexpr std::array<int, season::kInjuryGroupCount> kVisitorX{0, 28, 56, 84, 112, 140, 168};
  constexpr std::array<int, season::kInjuryGroupCount> kHomeX{416, 444, 474, 502, 530, 558, 582};

  // The three weather codes form a single text in the order of the heading WGE WSP WFG, so a
  // change to one order must be made in the other too.
  std::vector<ScreenText> texts{
      {160, 20, gfx::CYAN, "Spread: " + game.spread},
      {400, 20, gfx::LIGHTMAGENTA, "OV/UN: " + game.over_under},
      {0, 38, kHeadingColour, "Visiting Team Adjustments"},
      {416, 38, kHeadingColour, "Home Team Adjustments"},
      {248, 38, kHeadingColour, "Weather Adjustments"},
      {0, 58, kHeadingColour, "VQB VRB VRE VOL VDL VLB VSE"},
      {416, 58, kHeadingColour, "HQB HRB HRE HOL HDL HLB HSE"},
      {272, 58, kHeadingColour, "WGE WSP WFG"},
      {272, kValueY, kHeadingColour,
       game.weather[season::kGeneralWeather] + "  " + game.weather[season::kSpecialTeamsWeather] +
           "  " + game.weather[season::kFieldGoalWeather]},
  };
  // One index runs through the group table, both teams' injury values and both position arrays, so
  // all of them must keep the same group order. A group's step limit applies to both teams.
  for (size_t group = 0; group < season::kInjuryGroupCount; ++group) {
    const int most = season::kInjuryGroups[group].max_steps;
    texts.push_back(ShownInjury(game.visitor_injury[group], most, kVisitorX[group], kValueY));
    texts.push_back(ShownInjury(game.home_injury[group], most, kHomeX[group], kValueY));
  }
  return texts;
}

const std::array<BarRow, kRowCount>& BarRows() { return kBarRows; }

HalfFigures FiguresOf(const BarRow& row, int half, const season::TeamStatistics* statistics) {
  const int y = TextY(row);
  HalfFigures figures;
  // The row's rule isn't consulted without a record, so even a two-rate row shows a single text
  // and no bars.
  if (statistics == nullptr) {
    figures.texts.push_back({kTextInset, y, kNoValueColour, kNoStatistics});
    return figures;
  }
  const auto value = [&](S statistic) {
    return season::DecimalValue(statistics->value(statistic));
  };
  const double a = value(row.a), b = value(row.b);
  switch (row.rule) {
    case RowRule::Share: {
      // With 4 passing and 3 rushing touchdowns the share is 57.14, so the first bar runs from 0
      // to 86 and the second from 86 to 150. The texts are "57%" and, from the uncut 42.86, "42%":
      // since both are cut, they can add up to 99.
      const std::optional<double> share = Divide(a, a + b, 100);
      if (!share) {
        figures.texts.push_back(Dash(row.first, y));
        break;
      }
      // The first bar in proportion to the first count, the second from its end to the half's.
      const int width = Width(*share, row.first);
      figures.bars.push_back({0, width, row.first.colour});
      figures.bars.push_back({width, kHalfWidth, row.second.colour});
      figures.texts.push_back({kTextInset, y, row.first.text_colour, PercentText(*share)});
      figures.texts.push_back({width + kTextInset, half == 0 ? y - row.left_rest_raise : y,
                               row.second.text_colour, PercentText(100 - *share)});
      break;
    }
    case RowRule::Percent:
      AddValue(figures, row.first, Divide(a, b, 100), y, true);
      break;
    case RowRule::TwoRates:
      AddValue(figures, row.first, Divide(a, b), y, false);
      // Each rate stands or fails alone: a team with completions but no runs has its first bar and
      // a dash at 108. The order matters as well, because 18 yards per completion make a bar of
      // 120 pixels, and the run bar, added later and starting at 100, is drawn over its end. Only
      // this rule reads c and d, which other rows leave at their default.
      AddValue(figures, row.second, Divide(value(row.c), value(row.d)), y, false);
      break;
    case RowRule::Rate:
      AddValue(figures, row.first, Divide(a, b), y, false);
      break;
  }
  return figures;
}

std::array<RowFigures, kRowCount> ComparisonRows(
    const std::optional<season::TeamStatistics>& visitor,
    const std::optional<season::TeamStatistics>& home) {
  std::array<RowFigures, kRowCount> rows;
  for (size_t r = 0; r < kRowCount; ++r) {
    const BarRow& row = kBarRows[r];
    // These are references to the arguments, so no record is copied and the pointers passed below
    // stay valid for the call. FiguresOf keeps none of them in its result.
    const auto& left = row.left == Side::Visitor ? visitor : home;
    const auto& right = row.left == Side::Visitor ? home : visitor;
    rows[r][0] = FiguresOf(row, 0, left ? &*left : nullptr);
    rows[r][1] = FiguresOf(row, 1, right ? &*right : nullptr);
  }
  return rows;
}

}  // namespace handicap
