// MakePicks: the week's games of a pick table as a list with the current picks, the pick box of
// one game, and the picks written back after each box and on leaving.
#include "pool/make_picks.h"

#include <utility>
#include <vector>

#include "platform/gfx.h"
#include "season/codes.h"
#include "storage/dbf_table.h"
#include "ui/toolkit.h"

namespace pool {
namespace {

// The ratings with their colours; the legend bars at the foot of the list are drawn from the
// same rows, so a pick bar and its legend cannot disagree.
struct Rating {
  const char* star;
  int colour;
  int16_t legend_x1, legend_x2, legend_label_x;
  const char* legend;
};
constexpr Rating kRatings[] = {
    {"0", gfx::LIGHTBLUE, 0, 127, 45, "Pick"},
    {"1", gfx::LIGHTMAGENTA, 128, 255, 183, "1 *"},
    {"2", gfx::LIGHTGREEN, 256, 383, 311, "2 *"},
    {"3", gfx::YELLOW, 384, 511, 439, "3 *"},
    {"4", gfx::LIGHTRED, 512, 639, 567, "4 *"},
};
constexpr int16_t kLegendTop = 384, kLegendBottom = 400;

// The list's columns, viewport x.
constexpr int kHomeX = 0, kVisitorX = 120, kSpreadX = 256, kTotalX = 320;
constexpr int16_t kAtsBarX1 = 384, kAtsBarX2 = 480, kTotalBarX1 = 504, kTotalBarX2 = 600;
constexpr int kTotalTextX = 536;

constexpr int16_t kDoneX1 = 280, kDoneY1 = 410, kDoneX2 = 360, kDoneY2 = 430;

// The short name of a team-code text (" Bills"); empty for a code that names no team.
std::string ShortNameOf(const season::TeamList& names, const std::string& code_text) {
  const int code = season::WholeValue(code_text);
  return season::IsTeamCode(code) ? season::ShortName(names[code]) : std::string();
}

bool IsNoPick(const std::string& pick) { return pick == season::kNoPick || Trim(pick).empty(); }

void DrawPickBar(int16_t x1, int16_t x2, int y, const std::string& star, int text_x,
                 const std::string& text) {
  const auto colour = static_cast<int16_t>(RatingColour(star));
  ui::DrawButton(x1, static_cast<int16_t>(y), x2, static_cast<int16_t>(y + 16), colour, colour);
  WriteText(gfx::BLACK, text_x, y, text);
}

void DrawRow(int row, const season::Pick& pick, const season::TeamList& names) {
  const int y = PickRowY(row);
  // The favourite in light red; a team that is not the favourite in light blue.
  auto team_colour = [&](const std::string& team) {
    return team == pick.favorite ? gfx::LIGHTRED : gfx::LIGHTBLUE;
  };
  WriteText(team_colour(pick.home), kHomeX, y, ShortNameOf(names, pick.home));
  WriteText(team_colour(pick.visitor), kVisitorX, y, ShortNameOf(names, pick.visitor));
  WriteText(gfx::LIGHTCYAN, kSpreadX, y, pick.spread);
  WriteText(gfx::LIGHTCYAN, kTotalX, y, pick.over_under);
  if (!IsNoPick(pick.ats_pick))
    DrawPickBar(kAtsBarX1, kAtsBarX2, y, pick.ats_star, kAtsBarX1, ShortNameOf(names, pick.ats_pick));
  if (!IsNoPick(pick.total_pick)) {
    const char* side = pick.total_pick == season::kPickOver    ? "OVERS"
                       : pick.total_pick == season::kPickUnder ? "UNDER"
                                                               : "";
    DrawPickBar(kTotalBarX1, kTotalBarX2, y, pick.total_star, kTotalTextX, side);
  }
}

void DrawList(const std::string& week_code, const std::vector<season::Pick>& rows,
              const season::TeamList& names) {
  gfx::clearviewport();
  SetScreenTextStyle();
  WriteText(gfx::CYAN, kHomeX, 0, "HOME TEAM");
  WriteText(gfx::CYAN, 128, 0, "VISITORS");
  WriteText(gfx::CYAN, kSpreadX, 0, "SPREAD");
  WriteText(gfx::CYAN, kTotalX, 0, "O/U");
  WriteText(gfx::CYAN, kAtsBarX1, 0, "ATS PICK");
  WriteText(gfx::CYAN, 512, 0, "O/U");
  WriteText(gfx::CYAN, 0, 352, "Favorites are in red.");
  for (const Rating& rating : kRatings) {
    const auto colour = static_cast<int16_t>(rating.colour);
    ui::DrawButton(rating.legend_x1, kLegendTop, rating.legend_x2, kLegendBottom, colour, colour);
    WriteText(gfx::BLACK, rating.legend_label_x, kLegendTop, rating.legend);
  }
  WriteText(gfx::YELLOW, 136, 416, "These are your current picks for WEEK#: " + week_code);
  WriteText(gfx::LIGHTRED, 80, 432, "To change picks -- move cursor to any row and click LEFT button.");
  WriteText(gfx::WHITE, 184, 448, "Click RIGHT button when done.");
  for (size_t i = 0; i < rows.size(); ++i) DrawRow(static_cast<int>(i) + 1, rows[i], names);
}

void DrawPickBox(const season::Pick& pick, const season::TeamList& names) {
  SetScreenTextStyle();
  ui::DrawButton(100, 100, 540, 130, gfx::BLUE, gfx::BLUE);
  WriteText(gfx::WHITE, 108, 107, "MAKE PICKS");
  ui::DrawButton(100, 131, 540, 479, gfx::DARKGRAY, gfx::DARKGRAY);
  WriteText(gfx::BLACK, 108, 135, "Please enter all your picks and ratings - then click DONE");
  WriteText(gfx::WHITE, 108, 151, "Against the Spread");
  WriteText(gfx::WHITE, 320, 151, "Star Rating");
  WriteText(gfx::LIGHTRED, 108, 210, "Spread: " + pick.spread);
  WriteText(gfx::WHITE, 108, 282, "Overs and Unders");
  WriteText(gfx::WHITE, 320, 282, "Star Rating");
  WriteText(gfx::LIGHTRED, 108, 340, "O/U : " + pick.over_under);
  for (const PickSquare& square : kPickSquares) {
    ui::DrawButton(square.x, square.y, static_cast<int16_t>(square.x + 16),
                   static_cast<int16_t>(square.y + 16), gfx::LIGHTGRAY, gfx::BLACK);
    const std::string label =
        square.label != nullptr
            ? std::string(square.label)
            : ShortNameOf(names, square.side == season::Side::Home ? pick.home : pick.visitor);
    WriteText(gfx::BLACK, square.label_x(), square.y, label);
  }
  ui::DrawButton(kDoneX1, kDoneY1, kDoneX2, kDoneY2, gfx::LIGHTGRAY, gfx::BLACK);
  WriteText(gfx::BLACK, 305, 412, "DONE");
  for (const PickSquare& square : kPickSquares)
    if (IsMarked(square, pick)) WriteText(gfx::BLACK, square.x + 6, square.y, "X");
}

// The pick box of one game, until DONE; the viewport is cleared after.
void EditPicks(season::Pick& pick, const season::TeamList& names) {
  gfx::clearviewport();
  for (;;) {
    DrawPickBox(pick, names);
    const PickSquare* chosen = nullptr;
    while (chosen == nullptr) {
      const platform::MouseReading click = WaitForScreenClick();
      // Both buttons at once is no click.
      if ((click.buttons & 3) == 3) continue;
      if (kDoneArea.Contains(click.x, click.y)) {
        gfx::clearviewport();
        return;
      }
      chosen = SquareAt(click.x, click.y);
    }
    Choose(*chosen, pick);
  }
}

const std::string& FieldOf(PickField field, const season::Pick& pick) {
  switch (field) {
    case PickField::AtsTeam: return pick.ats_pick;
    case PickField::AtsStar: return pick.ats_star;
    case PickField::TotalPick: return pick.total_pick;
    case PickField::TotalStar: break;
  }
  return pick.total_star;
}
std::string& FieldOf(PickField field, season::Pick& pick) {
  return const_cast<std::string&>(FieldOf(field, std::as_const(pick)));
}

}  // namespace

int RatingColour(const std::string& star) {
  for (const Rating& rating : kRatings)
    if (star == rating.star) return rating.colour;
  return gfx::BLACK;
}

std::string SquareValue(const PickSquare& square, const season::Pick& pick) {
  if (square.value != nullptr) return square.value;
  return square.side == season::Side::Home ? pick.home : pick.visitor;
}

bool IsMarked(const PickSquare& square, const season::Pick& pick) {
  return FieldOf(square.field, pick) == SquareValue(square, pick);
}

const PickSquare* SquareAt(int x, int y) {
  for (const PickSquare& square : kPickSquares)
    if (square.area().Contains(x, y)) return &square;
  return nullptr;
}

void Choose(const PickSquare& square, season::Pick& pick) {
  FieldOf(square.field, pick) = SquareValue(square, pick);
}

void MakePicks(const std::string& week_code, const std::string& pick_table) {
  const season::TeamList names = season::ReadTeamList();
  std::vector<season::Pick> rows = season::ReadPicks(pick_table, week_code);
  // The list has room for the 15 games a week can hold; a table with more is shown and saved
  // as far as its first 15.
  if (rows.size() > kPickRows) rows.resize(kPickRows);

  DrawList(week_code, rows, names);
  for (;;) {
    const platform::MouseReading click = WaitForScreenClick();
    if (click.buttons == 2) {
      season::StorePickChoices(pick_table, rows);
      gfx::clearviewport();
      return;
    }
    if (click.buttons != 1) continue;
    const int row = PickRowAt(click.y);
    if (row < 1 || row > static_cast<int>(rows.size())) continue;
    EditPicks(rows[static_cast<size_t>(row - 1)], names);
    season::StorePickChoices(pick_table, rows);
    DrawList(week_code, rows, names);
  }
}

}  // namespace pool
