/*
 * Lets the operator adjust one game by mouse: a gauge for each position group of both teams, and
 * three weather rows. AdjustGame turns a click into an AdjustmentHit, and ClickAdjustment applies
 * it to the game record, stores the record and redraws the row it belongs to. The record is the
 * only state: each drawing reads it again, so a change has to be stored before its row is drawn.
 * The game line passed along supplies the team names and the record to read.
 */
#include "handicap/adjustments.h"

#include <cmath>

#include "platform/gfx.h"
#include "screens/game_list.h"
#include "season/game_line.h"
#include "ui/button.h"
#include "ui/screen_kit.h"
#include "ui/toolkit.h"

namespace handicap {
namespace {

// The two team columns: the home team on the left, the visiting team 318 pixels to the right.
struct GaugeColumn {
  season::Side side;
  int label_x;
  int x1, x2, centre;              // the gauge frame and its centre line
  int minus_x, percent_x, plus_x;  // the value line under the gauge
  int minus_hit_x1, minus_hit_x2, plus_hit_x1, plus_hit_x2;  // screen x
};
constexpr GaugeColumn kColumns[] = {
    {.side = season::Side::Home, .label_x = 40, .x1 = 222, .x2 = 312, .centre = 267,
     .minus_x = 222, .percent_x = 262, .plus_x = 308,
     .minus_hit_x1 = 223, .minus_hit_x2 = 266, .plus_hit_x1 = 268, .plus_hit_x2 = 311},
    {.side = season::Side::Visitor, .label_x = 360, .x1 = 540, .x2 = 630, .centre = 585,
     .minus_x = 540, .percent_x = 580, .plus_x = 626,
     .minus_hit_x1 = 541, .minus_hit_x2 = 584, .plus_hit_x1 = 586, .plus_hit_x2 = 629},
};

// One position group's row, in the order of the game record's injury fields. The gauge is 90
// pixels wide, so M steps of `scale` pixels fill one half exactly.
struct GaugeRow {
  const char* label;
  // One half of a gauge is 45 pixels, so a scale of 3 goes with 15 steps, 4.5 with 10 and 2.25
  // with 20. A group whose step limit changes needs a new scale too.
  double scale;
  int label_y, gauge_top, value_y;
  // The clickable rows lie on the gauge itself, not on the signs under it. hit_top is gauge_top +
  // 17, the same shift from viewport to screen y as in kDone (410 to 427), so a gauge that moves
  // needs its hit rows moved as well.
  int hit_top, hit_bottom;      // screen y
  int blank_top, blank_bottom;  // the part of the row blanked before it is drawn again
};
constexpr GaugeRow kGaugeRows[] = {
    {.label = "Quarterback:", .scale = 3, .label_y = 62, .gauge_top = 56, .value_y = 72,
     .hit_top = 73, .hit_bottom = 87, .blank_top = 56, .blank_bottom = 73},
    {.label = "Running Backs:", .scale = 4.5, .label_y = 94, .gauge_top = 88, .value_y = 105,
     .hit_top = 105, .hit_bottom = 120, .blank_top = 88, .blank_bottom = 106},
    {.label = "Receivers:", .scale = 4.5, .label_y = 126, .gauge_top = 120, .value_y = 138,
     .hit_top = 137, .hit_bottom = 151, .blank_top = 136, .blank_bottom = 147},
    {.label = "Offensive Line:", .scale = 3, .label_y = 158, .gauge_top = 152, .value_y = 170,
     .hit_top = 169, .hit_bottom = 183, .blank_top = 173, .blank_bottom = 185},
    {.label = "Defensive Line:", .scale = 2.25, .label_y = 212, .gauge_top = 206, .value_y = 224,
     .hit_top = 223, .hit_bottom = 237, .blank_top = 223, .blank_bottom = 234},
    {.label = "Line Backers:", .scale = 3, .label_y = 244, .gauge_top = 238, .value_y = 256,
     .hit_top = 255, .hit_bottom = 269, .blank_top = 255, .blank_bottom = 266},
    {.label = "Secondary:", .scale = 3, .label_y = 276, .gauge_top = 270, .value_y = 288,
     .hit_top = 287, .hit_bottom = 301, .blank_top = 287, .blank_bottom = 298},
};
// One index picks the row here, the step limit in kInjuryGroups and the injury field of the
// record. The assertion guards the number of rows, not their order.
static_assert(std::size(kGaugeRows) == season::kInjuryGroupCount);

int MaxSteps(size_t group) { return season::kInjuryGroups[group].max_steps; }

// The three boxes of a weather row, left to right.
struct WeatherBox {
  int x1, x2;          // drawn
  // One pixel inside the drawn sides; a click between two boxes belongs to the row but to no box.
  int hit_x1, hit_x2;  // screen x
  int text_x;
};
constexpr WeatherBox kWeatherBoxes[] = {
    {.x1 = 340, .x2 = 400, .hit_x1 = 341, .hit_x2 = 399, .text_x = 344},
    {.x1 = 420, .x2 = 480, .hit_x1 = 421, .hit_x2 = 479, .text_x = 430},
    {.x1 = 500, .x2 = 560, .hit_x1 = 501, .hit_x2 = 559, .text_x = 504},
};

struct WeatherChoice {
  // The code is what the record stores and is compared exactly; the text is only drawn.
  const char* code;
  const char* text;
};
// One weather row, in the order of the game record's weather fields.
struct WeatherRow {
  const char* label;
  int label_y, box_top, box_bottom, text_y;
  int hit_top, hit_bottom;  // screen y
  WeatherChoice choices[3];
};
// The choices stand in the order of kWeatherBoxes, since one index picks both the box and its
// code. In screen y the rows answer at 337-351, 355-369 and 373-387, so no click belongs to two of
// them.
constexpr WeatherRow kWeatherRows[] = {
    {.label = "General: Who if any gets the advantage", .label_y = 320, .box_top = 320,
     .box_bottom = 336, .text_y = 322, .hit_top = 337, .hit_bottom = 351,
     .choices = {{"OF", " Offense"}, {"00", " None"}, {"DF", " Defense"}}},
    {.label = "Special Teams: Who if any gets the advantage", .label_y = 340, .box_top = 338,
     .box_bottom = 354, .text_y = 340, .hit_top = 355, .hit_bottom = 369,
     .choices = {{"KO", " Kicking"}, {"00", " None"}, {"RE", " Return "}}},
    {.label = "Field Goals: Increase or decrease accuracy", .label_y = 358, .box_top = 356,
     .box_bottom = 372, .text_y = 358, .hit_top = 373, .hit_bottom = 387,
     .choices = {{"IN", "Increase"}, {"00", " None"}, {"DE", "Decrease"}}},
};
static_assert(std::size(kWeatherRows) == season::kWeatherCount);

// It answers one pixel inside its left and right sides, and down to two rows above its bottom.
constexpr ui::Button kDone{
    .drawn = {.left = 240, .top = 410, .right = 400, .bottom = 439},
    .hit = {.left = 241, .top = 427, .right = 399, .bottom = 454},
    .label = {.x = 250, .y = 416, .text = "Done with Adjustments",
              .style = ui::TextStyle::Adjustment},
};

void Button(int x1, int y1, int x2, int y2, int fill, int edge) {
  ui::DrawShape({x1, y1, x2, y2}, fill, edge);
}

int StoredValue(const std::string& text) { return season::WholeValue(text); }

// DrawGauge has to come first, because it blanks the inside of the frame and the strip under it,
// where the bar and the value go. With 15 steps at scale 3, a stored 17 reads as Stronger 2 and
// gives a blue bar from x 268 to 273 in the home column; a stored 5 gives a red one from 252 to
// 267.
void DrawGaugeRow(const GaugeColumn& column, size_t group, const season::Game& game) {
  const GaugeRow& row = kGaugeRows[group];
  ui::WriteText(gfx::CYAN, column.label_x, row.label_y, row.label);
  DrawGauge(column.x1, row.gauge_top, column.x2);
  const GaugeReading reading =
      ReadGauge(StoredValue(game.injury(column.side, group)), MaxSteps(group));
  const int top = row.gauge_top + 1, bottom = row.gauge_top + 15;
  const int end = BarEnd(column.centre, reading.percent, row.scale, reading.bar);
  if (reading.bar == GaugeReading::Bar::Weaker) {
    Button(end, top, column.centre, bottom, gfx::RED, gfx::RED);
  } else if (reading.bar == GaugeReading::Bar::Stronger) {
    Button(column.centre + 1, top, end, bottom, gfx::BLUE, gfx::BLUE);
  }
  // A value outside the gauge's range shows the empty frame alone, without signs or percentage.
  if (reading.bar == GaugeReading::Bar::Outside) return;
  ui::WriteText(gfx::CYAN, column.minus_x, row.value_y, "-");
  ui::WriteText(gfx::CYAN, column.percent_x, row.value_y, std::to_string(reading.percent) + "%");
  ui::WriteText(gfx::CYAN, column.plus_x, row.value_y, "+");
}

// A stored code that matches none of the three choices leaves only the label, with no boxes.
// Clicks are judged by position alone, so a click where a box would be still stores its code.
void DrawWeatherRow(size_t index, const season::Game& game) {
  const WeatherRow& row = kWeatherRows[index];
  ui::WriteText(gfx::CYAN, 40, row.label_y, row.label);
  const std::string& stored = game.weather[index];
  std::optional<size_t> selected;
  for (size_t box = 0; box < std::size(row.choices); ++box)
    if (stored == row.choices[box].code) selected = box;
  if (!selected) return;
  for (size_t box = 0; box < std::size(kWeatherBoxes); ++box) {
    const WeatherBox& b = kWeatherBoxes[box];
    if (box == *selected) {
      Button(b.x1, row.box_top, b.x2, row.box_bottom, gfx::GREEN, gfx::GREEN);
      continue;
    }
    Button(b.x1, row.box_top, b.x2, row.box_bottom, gfx::BLACK, gfx::LIGHTGRAY);
    gfx::setcolor(gfx::LIGHTGRAY);
    gfx::line(b.x1, row.box_bottom, b.x2, row.box_bottom);
    gfx::line(b.x2, row.box_top, b.x2, row.box_bottom);
  }
  for (size_t box = 0; box < std::size(kWeatherBoxes); ++box)
    ui::WriteText(gfx::WHITE, kWeatherBoxes[box].text_x, row.text_y, row.choices[box].text);
}

// Clears the whole viewport, so it is used only when every row is drawn after it.
void DrawFixedParts(const std::string& game_line) {
  gfx::clearviewport();
  ui::WriteText(gfx::GREEN, 285, 0, "TEAM ADJUSTMENTS");
  ui::WriteText(gfx::LIGHTBLUE, 170, 15, "Click on \"-\" or \"+\" in any area you wish to adjust");
  ui::WriteText(gfx::LIGHTCYAN, 0, 32, season::GameLineHome(game_line));
  ui::WriteText(gfx::LIGHTCYAN, 322, 32, season::GameLineVisitor(game_line));
  ui::Draw(kDone);
  for (int x : {1, 322}) {
    ui::WriteText(gfx::GREEN, x, 46, "OFFENSE");
    ui::WriteText(gfx::GREEN, x, 192, "DEFENSE");
  }
  ui::WriteText(gfx::GREEN, 1, 310, "WEATHER ADJUSTMENTS");
}

}  // namespace

// A value v holds direction and size in one number: 0 is neutral, 1 to m is weaker by v, and m + 1
// to 2m is stronger by v - m. With m = 15, Minus from 17 gives 16, 0, 1, 2 and so on to 15, where
// it stays; Plus from 2 gives 1, 0, 16, 17 and so on to 30. The tests rely on m being at least 2,
// so that m + 1 and 2m differ.
int StepAdjustment(int v, int m, GaugeHalf half) {
  const bool minus = half == GaugeHalf::Minus;
  // Outside the range Plus changes nothing and Minus takes one off, so with m = 15 a stored 31
  // comes back to 30.
  if (v < 0 || v > 2 * m) return minus ? v - 1 : v;
  if (v == 0) return minus ? 1 : m + 1;
  if (v < m) return minus ? v + 1 : v - 1;
  if (v == m) return minus ? m : m - 1;
  // The weakest step of the stronger half is next to neutral, so Minus jumps to 0 and not to m,
  // which is the far end of the other half.
  if (v == m + 1) return minus ? 0 : m + 2;
  if (v < 2 * m) return minus ? v - 1 : v + 1;
  return minus ? 2 * m - 1 : 2 * m;
}

// Splits the stored number into a direction and a size without sign: with m = 15, 18 is Stronger 3
// and 3 is Weaker 3.
GaugeReading ReadGauge(int v, int m) {
  if (v < 0 || v > 2 * m) return {GaugeReading::Bar::Outside, 0};
  if (v == 0) return {GaugeReading::Bar::None, 0};
  if (v <= m) return {GaugeReading::Bar::Weaker, v};
  return {GaugeReading::Bar::Stronger, v - m};
}

// Scales with fractions need the rounding, and it is applied to the end point, not the length. One
// step of 4.5 from centre 267 ends at 263 (from 262.5) on the left and at 272 (from 271.5) on the
// right.
int BarEnd(int centre, int k, double scale, GaugeReading::Bar bar) {
  const double length = k * scale;
  return static_cast<int>(std::round(bar == GaugeReading::Bar::Weaker ? centre - length
                                                                       : centre + length));
}

// Takes screen coordinates. The gauge's centre line belongs to neither half, so a click on x 267
// gives no gauge hit. A click at (230, 80) is Minus for the home quarterback; one at (430, 360) is
// the middle box of the special teams row.
std::optional<AdjustmentHit> AdjustmentAt(int x, int y) {
  for (const GaugeColumn& column : kColumns) {
    for (size_t group = 0; group < std::size(kGaugeRows); ++group) {
      const GaugeRow& row = kGaugeRows[group];
      if (y < row.hit_top || y > row.hit_bottom) continue;
      const AdjustmentRow gauge{AdjustmentRow::Kind::Gauge, group, column.side};
      if (x >= column.minus_hit_x1 && x <= column.minus_hit_x2) return AdjustmentHit{gauge, GaugeHalf::Minus, {}};
      if (x >= column.plus_hit_x1 && x <= column.plus_hit_x2) return AdjustmentHit{gauge, GaugeHalf::Plus, {}};
    }
  }
  for (size_t index = 0; index < std::size(kWeatherRows); ++index) {
    const WeatherRow& row = kWeatherRows[index];
    if (y < row.hit_top || y > row.hit_bottom) continue;
    // Side and half mean nothing for weather, but the side must be Home: DrawAdjustments builds
    // its weather rows with Home and compares whole rows to find the one to redraw.
    AdjustmentHit hit{{AdjustmentRow::Kind::Weather, index, season::Side::Home}, GaugeHalf::Minus, {}};
    for (size_t box = 0; box < std::size(kWeatherBoxes); ++box)
      if (x >= kWeatherBoxes[box].hit_x1 && x <= kWeatherBoxes[box].hit_x2) hit.box = box;
    return hit;
  }
  return std::nullopt;
}

bool HitsDoneButton(int x, int y) { return ui::Hits(kDone, x, y); }

// Works on its own copy of the game and stores nothing; that is left to ClickAdjustment. A weather
// hit without a box returns the game unchanged.
season::Game ApplyAdjustment(season::Game game, const AdjustmentHit& hit) {
  const AdjustmentRow& row = hit.row;
  if (row.kind == AdjustmentRow::Kind::Gauge) {
    std::string& text = game.injury(row.side, row.index);
    text = season::TwoDigitCode(StepAdjustment(StoredValue(text), MaxSteps(row.index), hit.half));
  } else if (hit.box) {
    game.weather[row.index] = kWeatherRows[row.index].choices[*hit.box].code;
  }
  return game;
}

void DrawGauge(int x1, int y, int x2) {
  gfx::setcolor(gfx::WHITE);
  gfx::line(x1, y, x2, y);
  gfx::line(x1, y + 16, x2, y + 16);
  gfx::line(x1, y, x1, y + 16);
  gfx::line(x2, y, x2, y + 16);
  Button(x1 + 2, y + 1, x2 - 1, y + 15, gfx::BLACK, gfx::BLACK);
  // The blanking leaves the drawing colour black; the centre line is white like the frame.
  gfx::setcolor(gfx::WHITE);
  // For x 222 to 312 this is 222 + 45 = 267. It has to equal the centre in kColumns, from which
  // the bars are measured.
  const int centre = x1 + static_cast<int>(std::round((x2 - x1) / 2.0));
  gfx::line(centre, y, centre, y + 16);
  // Clears the old value line, or digits of a longer percentage would remain beside a shorter one.
  Button(x1 - 5, y + 18, x1 + 100, y + 26, gfx::BLACK, gfx::BLACK);
}

// Without a request the whole screen is drawn from a cleared viewport; with one, only the matching
// row. If the record cannot be read, a default Game is drawn in its place.
void DrawAdjustments(const std::optional<AdjustmentRow>& request, const std::string& game_line) {
  ui::SetTextStyle(ui::TextStyle::Adjustment);
  const season::Game game =
      season::ReadGame(season::GameLineRecord(game_line)).value_or(season::Game{});
  if (!request) DrawFixedParts(game_line);
  for (const GaugeColumn& column : kColumns) {
    for (size_t group = 0; group < std::size(kGaugeRows); ++group) {
      const AdjustmentRow row{AdjustmentRow::Kind::Gauge, group, column.side};
      if (!request || *request == row) DrawGaugeRow(column, group, game);
    }
  }
  for (size_t index = 0; index < std::size(kWeatherRows); ++index) {
    const AdjustmentRow row{AdjustmentRow::Kind::Weather, index, season::Side::Home};
    if (!request || *request == row) DrawWeatherRow(index, game);
  }
  // The dividers are drawn last and every time, because the blanking under a home gauge runs to x
  // 322 and cuts the vertical line at 320.
  gfx::setcolor(gfx::DARKGRAY);
  gfx::line(0, 30, 639, 30);
  gfx::line(1, 306, 639, 306);
  gfx::line(320, 30, 320, 306);
}

// The record is read afresh, so the step starts from the stored value. If it cannot be read,
// nothing is stored, but the row is still redrawn.
void ClickAdjustment(const AdjustmentHit& hit, const std::string& game_line) {
  if (hit.row.kind == AdjustmentRow::Kind::Gauge || hit.box) {
    if (const std::optional<season::Game> game = season::ReadGame(season::GameLineRecord(game_line)))
      season::RewriteGame(ApplyAdjustment(*game, hit));
  }
  if (hit.row.kind == AdjustmentRow::Kind::Gauge) {
    const GaugeColumn& column = kColumns[hit.row.side == season::Side::Home ? 0 : 1];
    const GaugeRow& row = kGaugeRows[hit.row.index];
    Button(column.x1, row.blank_top, column.x2, row.blank_bottom, gfx::BLACK, gfx::BLACK);
  }
  DrawAdjustments(hit.row, game_line);
}

// Each click is stored as it is made, so the Done button only clears the screen and there is
// nothing left to save or undo.
void AdjustGame(const std::string& game_line) {
  DrawAdjustments(std::nullopt, game_line);
  for (;;) {
    const platform::MouseReading click = ui::WaitForScreenClick();
    if (HitsDoneButton(click.x, click.y)) {
      gfx::clearviewport();
      return;
    }
    if (const std::optional<AdjustmentHit> hit = AdjustmentAt(click.x, click.y))
      ClickAdjustment(*hit, game_line);
  }
}

// Comes back to the choice of game after each adjusted game until none is chosen. Rows count from
// 1, the lines from 0. The list is opened once and its lines are left as they were, since
// adjusting changes only the record.
void ChooseGameToAdjust(const std::string& week_code) {
  const std::optional<screens::GameList> list = screens::OpenGameList(week_code, screens::GameListKind::Adjustments);
  if (!list) return;
  while (const std::optional<int> row = screens::ChooseGame(*list)) AdjustGame(list->lines[*row - 1]);
}

}  // namespace handicap
