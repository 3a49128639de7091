// What the graphic comparison of two teams shows, worked out from the records alone: the number
// texts, the title line, the adjustment values in their colours, and the thirteen bar rows, one
// table that says for each row what it divides, how wide its bars are and where its texts go.
// Drawing them is compare_teams.cpp's; nothing here touches a file or the screen.
//
// Decisions where the stored data gives nothing to show:
// - A value whose divisor is 0 (no passes or runs yet, no completions, no game played, no
//   touchdown of either kind) has no bar, and a dash stands where its number would be. A value
//   that does not come out finite (a damaged field) is treated the same way.
// - A half whose team has no statistics record shows "no statistics" on each of its rows, never
//   figures from another record or from blanks; the screen names the team, and the title shows
//   no points for the game.
// - Bars are not limited to their half, but a width is kept within the screen's width either
//   way (the viewport clips it), so that no damaged count can overflow a drawing coordinate.
// - A game without a prediction (see predict_game.h) shows "NO STATS" where the points go.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "season/records.h"
#include "season/tables.h"

namespace handicap {

// x with `digits` digits after the point, cut rather than rounded once x is brought to 11
// significant digits: 12.345 -> "12.34", 57.14... -> "57" with no digits; below 1 the text
// starts at the point, 0.0625 -> ".062". A negative x is "-" and the text of -x; a value that is
// not finite is "-". Cut at 255 characters.
std::string DigitsText(double x, int digits);

// A text at a viewport point in a colour.
struct ScreenText {
  int x, y, colour;
  std::string text;
  bool operator==(const ScreenText&) const = default;
};

// An injury value v as shown: above the group's largest step M the group is stronger by v - M,
// in light blue; otherwise weaker by v (none at 0), in light red. Two digits.
ScreenText ShownInjury(const std::string& stored, int max_steps, int x, int y);

// The visiting team's name and points, "at", and the home team's, the favourite in light red and
// the other in light cyan; nothing when the favourite is neither team. The names are the game
// line's, padded to 21 characters; an empty prediction shows "NO STATS" for both points.
std::vector<ScreenText> TitleTexts(const season::Game& game, const std::string& prediction,
                                   const std::string& home_name, const std::string& visitor_name);
// The spread and total, the adjustment headings, the fourteen injury values and the weather codes.
std::vector<ScreenText> AdjustmentTexts(const season::Game& game);

// ---------------------------------------------------------------------------------------------
// The bar rows. The left half (from x 150) sets the visiting team's offence against the home
// team's defence, the right half (from x 470) the home team's offence against the visitor's
// defence: an offence row shows a team's own statistics, the "Allowed by opponent" row under it
// what the other team's opponents reached.

inline constexpr std::array<int, 2> kHalfLeft = {150, 470};
inline constexpr int kHalfWidth = 150;  // the two bars of a share fill it
inline constexpr size_t kRowCount = 13;

// How a row's values come from its statistics a, b, c and d.
enum class RowRule {
  Share,     // a / (a + b) in percent, on one bar, and the rest to 100 on a second bar beside it
  Percent,   // a / b in percent
  TwoRates,  // a / b and c / d, each on a bar of its own
  Rate,      // a / b
};

// One value's bar: `full` is the value whose bar is `pixels` wide; the bar starts `bar_x` from
// the half's left edge and the value's text 8 pixels further in.
struct BarPart {
  double full = 1;
  int pixels = 0;
  int bar_x = 0;
  int colour = 0;
  int text_colour = 0;
};

struct BarRow {
  const char* label;
  int bar_top;        // the bar is 16 high; the label is centred 4 below the top, the texts 7
  season::Side left;  // whose record the left half shows; the right half shows the other's
  RowRule rule;
  season::Statistic a, b;
  season::Statistic c = {}, d = {};  // kTwoRates only
  BarPart first;
  BarPart second = {};      // kShare: the rest of the half; kTwoRates: the second rate
  int left_rest_raise = 0;  // the share's second text sits this much higher on the left half
};

// The thirteen rows, top to bottom.
const std::array<BarRow, kRowCount>& BarRows();

constexpr int BarBottom(const BarRow& row) { return row.bar_top + 16; }
constexpr int LabelY(const BarRow& row) { return row.bar_top + 4; }
constexpr int TextY(const BarRow& row) { return row.bar_top + 7; }

// A bar of one half, x from the half's left edge, drawn with the same colour for fill and edge.
struct Bar {
  int x1, x2, colour;
  bool operator==(const Bar&) const = default;
};
// What one half of a row shows: its bars, and its texts with x from the half's left edge and y
// in the viewport (drawn vertically centred on it).
struct HalfFigures {
  std::vector<Bar> bars;
  std::vector<ScreenText> texts;
};
using RowFigures = std::array<HalfFigures, 2>;  // left half, right half

// A dash for a value that cannot be worked out, and the text for a team without a record.
inline constexpr const char* kNoValue = "-";
inline constexpr const char* kNoStatistics = "no statistics";
inline constexpr int kNoValueColour = gfx::LIGHTGRAY;

// One half (0 left, 1 right) of a row from one team's record; no record, "no statistics".
HalfFigures FiguresOf(const BarRow& row, int half, const season::TeamStatistics* statistics);
// All thirteen rows from the two teams' records.
std::array<RowFigures, kRowCount> ComparisonRows(
    const std::optional<season::TeamStatistics>& visitor,
    const std::optional<season::TeamStatistics>& home);

}  // namespace handicap
