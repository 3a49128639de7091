// The injury and weather adjustments of one game: a gauge per position group and team, stepped one
// percent per click towards weaker (red, left) or stronger (blue, right), and three weather rows of
// three boxes each. Every click is stored in the game's record of schedule.dbf at once.
//
// A position value v of a group with largest step count M means: 0 no change, 1..M weaker by v
// percent, M+1..2M stronger by v-M percent. The rules (stepping, what a value shows, the bar's
// ends) are pure functions below; the screen only draws them.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "season/records.h"

namespace handicap {

enum class GaugeHalf { Minus, Plus };

// One click on a gauge half: each click moves one percent towards minus M or plus M, through 0,
// and stops at the ends. A value outside 0..2M (never stored by this screen) is lowered by one on
// the minus half and left alone on the plus half.
int StepAdjustment(int v, int m, GaugeHalf half);

// What a stored value shows: no bar ("0%"), a red bar of `percent` steps, a blue one, or, for a
// value outside 0..2M, an empty gauge without its value line.
struct GaugeReading {
  enum class Bar { None, Weaker, Stronger, Outside } bar = Bar::None;
  int percent = 0;
};
GaugeReading ReadGauge(int v, int m);
// The outer end of a bar of k steps from the centre c at `scale` pixels a step, rounded half away
// from zero: c - k*scale for a red bar, c + k*scale for a blue one.
int BarEnd(int centre, int k, double scale, GaugeReading::Bar bar);

// The rows of the screen: fourteen gauges (seven groups, home column then visitor column) and
// three weather rows.
struct AdjustmentRow {
  enum class Kind { Gauge, Weather } kind = Kind::Gauge;
  size_t index = 0;  // the group (0-6) or the weather row (0-2)
  season::Side side = season::Side::Home;
  bool operator==(const AdjustmentRow&) const = default;
};

// The row, and for a gauge the half, that a click at a screen point hits; for a weather row, also
// the box (0-2), or nothing when the click falls in the row's band but beside its boxes.
struct AdjustmentHit {
  AdjustmentRow row;
  GaugeHalf half = GaugeHalf::Minus;
  std::optional<size_t> box;
};
std::optional<AdjustmentHit> AdjustmentAt(int x, int y);
// True for a click on "Done with Adjustments".
bool HitsDoneButton(int x, int y);

// The game with one click applied: a gauge stepped or a weather box's code stored.
season::Game ApplyAdjustment(season::Game game, const AdjustmentHit& hit);

// Draws one gauge's empty frame from x1 to x2 with its top at y, and blanks the strip under it.
void DrawGauge(int x1, int y, int x2);
// Draws the adjustment screen of the game whose game line is given: the whole screen (cleared
// first) when no row is named, else that row only. Reads the game's record; a game whose record
// has gone shows every gauge at "0%" and no weather boxes, and no click stores anything for it.
void DrawAdjustments(const std::optional<AdjustmentRow>& row, const std::string& game_line);
// One click that hit a row: a gauge stepped or a weather box's code stored in the game's record
// (when the record is still there), the gauge's row blanked, and the row drawn again.
void ClickAdjustment(const AdjustmentHit& hit, const std::string& game_line);
// The adjustment screen of one game, until "Done with Adjustments"; leaves the viewport cleared.
void AdjustGame(const std::string& game_line);
// The "adjust" screen for one week: the week's game list, each ADJUST button opening the game's
// adjustment screen. Returns when EXIT is clicked, or at once (after a message) for a week
// without games.
void ChooseGameToAdjust(const std::string& week_code);

}  // namespace handicap
