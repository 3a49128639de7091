/*
 * Draws the outcome of a search and holds it on the screen until a click. ShowMeetings goes
 * through the pages in order, and DrawPage clears the screen, writes the headings and has each
 * line parsed and drawn as a row. Headings, row texts and winner bars take their places from the
 * layout of the same league, so they stay aligned.
 */
#include "bonus/result_list.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "bonus/matchups.h"
#include "ui/button.h"
#include "ui/screen_kit.h"
#include "platform/gfx.h"
#include "ui/toolkit.h"

namespace bonus {

namespace {

// The pointer is visible only during the wait, so the drawing or clearing that follows is done
// with it hidden.
void WaitForAnyClick() {
  ui::MouseShow();
  ui::WaitForClick();
  ui::MouseHide();
}

// The bar covers y + 1 to y + 14, as high as the row step: the row at 20 fills 21 to 34 and the
// next starts at 35, so bars never overlap.
void DrawWinnerBar(const ListLayout& layout, ListColumnIndex column, int y) {
  const int left = layout.columns[column].x;
  ui::DrawShape({left, y + 1, left + layout.winner_bar_width, y + 14}, gfx::LIGHTGRAY, gfx::LIGHTGRAY);
}

void DrawRow(const ResultRow& row, int y, const ListLayout& layout) {
  auto ColumnX = [&](ListColumnIndex column) { return layout.columns[column].x; };
  ui::WriteText(gfx::LIGHTGRAY, ColumnX(kYearColumn), y, row.year);
  ui::WriteText(gfx::LIGHTGRAY, ColumnX(kWeekColumn), y, row.week);
  // The bar is filled, so it has to come before the entries or it would cover the winner's text.
  if (row.winner == Winner::Home) DrawWinnerBar(layout, kHomeColumn, y);
  if (row.winner == Winner::Visitor) DrawWinnerBar(layout, kVisitorColumn, y);
  ui::WriteText(row.home_colour, ColumnX(kHomeColumn), y, row.home_entry);
  ui::WriteText(row.visitor_colour, ColumnX(kVisitorColumn), y, row.visitor_entry);
  if (row.home_spread) ui::WriteText(gfx::LIGHTGRAY, ColumnX(kSpreadColumn), y, *row.home_spread);
  if (row.visitor_spread) ui::WriteText(gfx::LIGHTGRAY, ColumnX(kSpreadColumn), y, *row.visitor_spread);
  ui::WriteText(gfx::LIGHTGRAY, ColumnX(kTotalColumn), y, row.total);
  ui::WriteText(gfx::LIGHTGRAY, ColumnX(kMarginColumn), y, row.margin);
}

void DrawPage(const std::vector<std::string>& lines, int page, int pages, const season::League& league) {
  gfx::cleardevice();
  ui::SetTextStyle(ui::TextStyle::Screen);
  for (const ListColumn& column : ListLayoutOf(league).columns) ui::WriteText(gfx::LIGHTCYAN, column.x, 0, column.heading);
  // Pages count from 1 and lines from 0: with 40 lines, page 2 starts at 32 and ends before 40,
  // the smaller of 40 and 64.
  const std::size_t first = static_cast<std::size_t>(page - 1) * kRowsPerPage;
  const std::size_t end = std::min(lines.size(), first + kRowsPerPage);
  int y = kFirstRowY;
  for (std::size_t i = first; i < end; ++i, y += kRowStep) DrawMeetingRow(lines[i], y, league);
  if (pages > 1) {
    // Right of the WON BY column, whose margins are two digits at most, below the last row's text.
    const std::string label = PageLabel(page, pages);
    // The label is measured in the style set above, so that style must still be in force here for
    // it to end at the right edge.
    ui::WriteText(gfx::LIGHTCYAN, gfx::getmaxx() - gfx::textwidth(label), gfx::getmaxy() - gfx::textheight(label), label);
  }
}

}  // namespace

const ListLayout& ListLayoutOf(const season::League& league) {
  return league == season::kLeague32 ? kListLayout32 : kListLayout30;
}

void DrawMeetingRow(std::string_view line, int y, const season::League& league) {
  DrawRow(RowOfWorkLine(line, league), y, ListLayoutOf(league));
}

void ShowNoMeetings() {
  gfx::cleardevice();
  ui::SetTextStyle(ui::TextStyle::Screen);
  ui::WriteText(gfx::YELLOW, 10, 220,
            std::string("No previous matchups found for teams selected ... Click either ") +
                "mouse button to continue...");
  WaitForAnyClick();
  gfx::cleardevice();
}

// An empty list would still show one page of bare headings, so SearchAndShow sends that case to
// ShowNoMeetings. The last page is left on the screen for the caller to clear.
void ShowMeetings(const std::vector<std::string>& lines, const season::League& league) {
  const int pages = PageCount(static_cast<int>(lines.size()));
  for (int page = 1; page <= pages; ++page) {
    DrawPage(lines, page, pages, league);
    WaitForAnyClick();
  }
}

}  // namespace bonus
