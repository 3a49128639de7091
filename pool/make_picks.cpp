// MakePicks: the week's games of a pick table as a list with the current picks, the pick box of
// one game, and the picks written back after each box and on leaving.
#include "pool/make_picks.h"

#include <utility>
#include <vector>

#include "pool/roster.h"
#include "screens/rating_colour.h"
#include "season/codes.h"
#include "season/users.h"
#include "storage/text.h"
#include "ui/box_texts.h"
#include "ui/toolkit.h"

namespace pool {
namespace {

// The legend bars at the foot of the list, each filled and edged in its rating's colour, as the
// pick bars are.
constexpr ui::Box LegendBar(const char* star, int left, int right, int label_x, const char* label) {
  return {.drawn = {.left = left, .top = 384, .right = right, .bottom = 400},
          .label = {.x = label_x, .y = 384, .text = label},
          .fill = screens::RatingColour(star),
          .edge = screens::RatingColour(star)};
}
constexpr ui::Box kLegend[] = {
    LegendBar("0", 0, 127, 45, "Pick"),     LegendBar("1", 128, 255, 183, "1 *"),
    LegendBar("2", 256, 383, 311, "2 *"),   LegendBar("3", 384, 511, 439, "3 *"),
    LegendBar("4", 512, 639, 567, "4 *"),
};

// The list's columns, viewport x.
constexpr int kHomeX = 0, kVisitorX = 120, kSpreadX = 256, kTotalX = 320;
constexpr int kAtsBarLeft = 384, kAtsBarRight = 480, kTotalBarLeft = 504, kTotalBarRight = 600;
constexpr int kTotalTextX = 536;
constexpr ui::TextAt kHeadings[] = {
    {kHomeX, 0, "HOME TEAM"}, {128, 0, "VISITORS"},     {kSpreadX, 0, "SPREAD"},
    {kTotalX, 0, "O/U"},      {kAtsBarLeft, 0, "ATS PICK"}, {512, 0, "O/U"},
    {0, 352, "Favorites are in red."},
};

// The pick box's frame: a blue title bar over a dark grey body.
constexpr ui::Box kBoxTitle{
    .drawn = {.left = 100, .top = 100, .right = 540, .bottom = 130},
    .label = {.x = 108, .y = 107, .text = "MAKE PICKS", .colour = gfx::WHITE},
    .fill = gfx::BLUE,
    .edge = gfx::BLUE,
};
constexpr ui::Box kBoxBody{
    .drawn = {.left = 100, .top = 131, .right = 540, .bottom = 479},
    .label = {.x = 108, .y = 135, .text = "Please enter all your picks and ratings - then click DONE"},
    .fill = gfx::DARKGRAY,
    .edge = gfx::DARKGRAY,
};
constexpr ui::TextAt kBoxHeadings[] = {
    {108, 151, "Against the Spread"}, {320, 151, "Star Rating"},
    {108, 282, "Overs and Unders"},   {320, 282, "Star Rating"},
};
constexpr int kMarkOffset = 6;  // the "X" in a marked square

// The short name of a team-code text (" Bills"); empty for a code that names no team.
std::string ShortNameOf(const season::TeamList& names, const std::string& code_text) {
  const std::optional<std::string> name = season::TeamNameOf(names, code_text);
  return name ? season::ShortName(*name) : std::string();
}

bool IsNoPick(const std::string& pick) { return pick == season::kNoPick || storage::Trim(pick).empty(); }

void DrawPickBar(int left, int right, int y, const std::string& star, int text_x,
                 const std::string& text) {
  const int colour = screens::RatingColour(star);
  ui::Draw(ui::Box{.drawn = {.left = left, .top = y, .right = right, .bottom = y + 16},
                   .label = {.x = text_x, .y = y},
                   .fill = colour,
                   .edge = colour},
           text);
}

void DrawRow(int row, const season::Pick& pick, const season::TeamList& names) {
  const int y = kPickRows.Top(row);
  // The favourite in light red; a team that is not the favourite in light blue.
  auto team_colour = [&](const std::string& team) {
    return team == pick.favorite ? gfx::LIGHTRED : gfx::LIGHTBLUE;
  };
  ui::WriteText(team_colour(pick.home), kHomeX, y, ShortNameOf(names, pick.home));
  ui::WriteText(team_colour(pick.visitor), kVisitorX, y, ShortNameOf(names, pick.visitor));
  ui::WriteText(gfx::LIGHTCYAN, kSpreadX, y, pick.spread);
  ui::WriteText(gfx::LIGHTCYAN, kTotalX, y, pick.over_under);
  if (!IsNoPick(pick.ats_pick))
    DrawPickBar(kAtsBarLeft, kAtsBarRight, y, pick.ats_star, kAtsBarLeft, ShortNameOf(names, pick.ats_pick));
  if (!IsNoPick(pick.total_pick)) {
    const char* side = pick.total_pick == season::kPickOver    ? "OVERS"
                       : pick.total_pick == season::kPickUnder ? "UNDER"
                                                               : "";
    DrawPickBar(kTotalBarLeft, kTotalBarRight, y, pick.total_star, kTotalTextX, side);
  }
}

void DrawList(const std::string& week_code, const std::vector<season::Pick>& rows,
              const season::TeamList& names) {
  gfx::clearviewport();
  ui::SetTextStyle(ui::TextStyle::Screen);
  ui::WriteTexts(gfx::CYAN, kHeadings);
  for (const ui::Box& legend : kLegend) ui::Draw(legend);
  ui::WriteText(gfx::YELLOW, 136, 416, "These are your current picks for WEEK#: " + week_code);
  ui::WriteText(gfx::LIGHTRED, 80, 432, "To change picks -- move cursor to any row and click LEFT button.");
  ui::WriteText(gfx::WHITE, 184, 448, "Click RIGHT button when done.");
  for (size_t i = 0; i < rows.size(); ++i) DrawRow(static_cast<int>(i) + 1, rows[i], names);
}

void DrawPickBox(const season::Pick& pick, const season::TeamList& names) {
  ui::Draw(kBoxTitle);
  ui::Draw(kBoxBody);
  ui::WriteTexts(gfx::WHITE, kBoxHeadings);
  ui::WriteText(gfx::LIGHTRED, 108, 210, "Spread: " + pick.spread);
  ui::WriteText(gfx::LIGHTRED, 108, 340, "O/U : " + pick.over_under);
  for (const PickSquare& square : kPickSquares) {
    if (square.square.label.text != nullptr) {
      ui::Draw(square.square);
    } else {
      ui::Draw(square.square,
               ShortNameOf(names, square.side == season::Side::Home ? pick.home : pick.visitor));
    }
  }
  ui::Draw(kDoneButton);
  for (const PickSquare& square : kPickSquares) {
    if (IsMarked(square, pick))
      ui::WriteText(gfx::BLACK, square.square.drawn.left + kMarkOffset, square.square.drawn.top, "X");
  }
}

// The pick box of one game, until DONE; the viewport is cleared after.
void EditPicks(season::Pick& pick, const season::TeamList& names) {
  gfx::clearviewport();
  for (;;) {
    DrawPickBox(pick, names);
    const PickSquare* chosen = nullptr;
    while (chosen == nullptr) {
      const platform::MouseReading click = ui::WaitForScreenClick();
      // Both buttons at once is no click.
      if ((click.buttons & 3) == 3) continue;
      if (ui::Hits(kDoneButton, click.x, click.y)) {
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

std::string SquareValue(const PickSquare& square, const season::Pick& pick) {
  if (square.value != nullptr) return square.value;
  return square.side == season::Side::Home ? pick.home : pick.visitor;
}

bool IsMarked(const PickSquare& square, const season::Pick& pick) {
  return FieldOf(square.field, pick) == SquareValue(square, pick);
}

const PickSquare* SquareAt(int x, int y) {
  for (const PickSquare& square : kPickSquares)
    if (ui::Hits(square.square, x, y)) return &square;
  return nullptr;
}

void Choose(const PickSquare& square, season::Pick& pick) {
  FieldOf(square.field, pick) = SquareValue(square, pick);
}

void MakePicks(const std::string& week_code, const std::string& pick_table) {
  // A table that cannot hold the picks is refused before anything is shown or written.
  season::User owner{pick_table.substr(0, season::kFileKeyLength), pick_table};
  for (const season::User& user : season::ReadUsers()) {
    if (season::PickTableName(user.file_key) == pick_table) {
      owner = user;
      break;
    }
  }
  if (RefusedPickTable(owner)) return;

  const season::TeamList names = season::ReadTeamList();
  const ui::Rows pick_rows = PickRowsOf(season::LeagueOf(names));
  std::vector<season::Pick> rows = season::ReadPicks(pick_table, week_code);
  // The list has room for the games a week can hold (15, or 16 in a 32-team league); a table
  // with more is shown and saved as far as that.
  if (rows.size() > static_cast<size_t>(pick_rows.count)) rows.resize(static_cast<size_t>(pick_rows.count));

  DrawList(week_code, rows, names);
  for (;;) {
    const platform::MouseReading click = ui::WaitForScreenClick();
    if (click.buttons == 2) {
      // Every box's picks were stored when it closed (or the row went back), so the table
      // already holds what the list shows.
      gfx::clearviewport();
      return;
    }
    if (click.buttons != 1) continue;
    const std::optional<int> row = pick_rows.At(click.y);
    if (!row || *row > static_cast<int>(rows.size())) continue;
    season::Pick& pick = rows[static_cast<size_t>(*row - 1)];
    const season::Pick before = pick;
    EditPicks(pick, names);
    // A pick that did not reach the table is not shown as made: the row goes back to what the
    // table still holds.
    if (!season::StorePickChoices(pick_table, rows)) {
      pick = before;
      ui::ShowError(ui::texts::kPickNotSaved);
    }
    DrawList(week_code, rows, names);
  }
}

}  // namespace pool
