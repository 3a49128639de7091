/*
 * Turns stored games into what the result list shows, drawing nothing itself. HistoryLeague scans
 * the table to choose between the two name lists, and TeamCodeText makes the texts the search
 * compares. WorkLine packs a game into one line without separators, which RowOfWorkLine later cuts
 * apart by position and works out as names, colours, winner, total and margin.
 */
#include "bonus/matchups.h"

#include <cstddef>

#include "bonus/search_table.h"
#include "platform/gfx.h"
#include "season/codes.h"
#include "storage/dbf_table.h"
#include "storage/decimal.h"

namespace bonus {

namespace {

// Characters first..first+count-1 (counted from 1) of the line, blanks where it has none.
std::string Characters(std::string_view line, std::size_t first, std::size_t count) {
  std::string part(count, ' ');
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = first - 1 + i;
    if (at < line.size()) part[i] = line[at];
  }
  return part;
}

// Leading blanks are skipped; a text that then does not read whole counts as 0.
double NumberOf(std::string_view text, storage::NumberForm form) {
  return storage::ReadNumberAfterBlanks(text, form).value_or(0);
}

int WholeNumberOf(std::string_view text) {
  return static_cast<int>(NumberOf(text, storage::NumberForm::WholeNumber));
}

// A code outside the league (a damaged table) shows as its own text rather than as nobody.
std::string TeamNameOf(const std::string& code_text, const season::League& league) {
  const std::optional<int> code = season::TeamCodeOf(code_text, league);
  if (!code) return code_text;
  return TeamNames(league)[static_cast<std::size_t>(*code - 1)];
}

}  // namespace

std::span<const char* const> TeamNames(const season::League& league) {
  if (league == season::kLeague32) return kTeamNames32;
  return kTeamNames;
}

season::League HistoryLeague() {
  storage::OpenedTable opened = storage::TryOpen(kSearchTable);
  if (!opened.table) return season::kLeague30;
  storage::DbfTable& table = *opened.table;
  season::League league = season::kLeague30;
  const int32_t count = table.RecordCount();
  // The league is part of the condition, so the scan stops after the first record with a code past
  // 30: a 31 in record 5 means record 6 is not read.
  for (int32_t i = 1; i <= count && league == season::kLeague30; ++i) {
    table.GoToRecord(i);
    if (table.TakeError() != storage::kDbfOk) break;
    for (const int field : {kHomeField, kVisitorField}) {
      if (WholeNumberOf(table.GetFieldByName(kSearchFields[field].name)) > season::kTeamCount)
        league = season::kLeague32;
    }
  }
  table.Close();
  return league;
}

// FindMeetings compares code texts character by character, so 7 has to become "07" to match a
// two-character field; 12 stays "12".
std::string TeamCodeText(int code) {
  std::string text = std::to_string(code);
  if (text.size() == 1) text.insert(0, "0");
  return text;
}

// Nothing marks where a field ends, so each text must come at its full width, 22 characters in
// all; a shorter one would shift everything after it.
std::string WorkLine(const std::array<std::string, 8>& field_texts) {
  std::string line;
  for (const std::string& text : field_texts) line += text;
  return line;
}

ResultRow RowOfWorkLine(std::string_view line, const season::League& league) {
  const std::string home_points = Characters(line, 11, 2);
  const std::string visitor_points = Characters(line, 13, 2);
  const std::string home_spread = Characters(line, 15, 4);
  const std::string visitor_spread = Characters(line, 19, 4);
  // Two-digit points cannot overflow these sums.
  const int hs = WholeNumberOf(home_points);
  const int vs = WholeNumberOf(visitor_points);
  const double home_line = NumberOf(home_spread, storage::NumberForm::Decimal);
  const double visitor_line = NumberOf(visitor_spread, storage::NumberForm::Decimal);

  ResultRow row;
  row.year = Characters(line, 1, 4);
  row.week = Characters(line, 5, 2);
  row.home_entry = TeamNameOf(Characters(line, 7, 2), league) + " - " + home_points;
  row.visitor_entry = TeamNameOf(Characters(line, 9, 2), league) + " - " + visitor_points;
  // Any spread other than 0 colours the entry, while the spread's text below needs one above 0: -3
  // gives a red entry and no text.
  row.home_colour = home_line != 0 ? gfx::LIGHTRED : gfx::BLUE;
  row.visitor_colour = visitor_line != 0 ? gfx::LIGHTRED : gfx::BLUE;
  row.winner = hs > vs ? Winner::Home : vs > hs ? Winner::Visitor : Winner::None;
  if (home_line > 0) row.home_spread = home_spread;
  if (visitor_line > 0) row.visitor_spread = visitor_spread;
  row.total = std::to_string(hs + vs);
  // 17 against 24 gives -7, shown as 7; a tie stays 0.
  int margin = hs - vs;
  if (margin < 1) margin = -margin;
  row.margin = std::to_string(margin);
  return row;
}

// Rounds up: 33 lines give (33 + 31) / 32 = 2 pages. The first test makes an empty list one page,
// where the division would give 0.
int PageCount(int lines) { return lines <= kRowsPerPage ? 1 : (lines + kRowsPerPage - 1) / kRowsPerPage; }

std::string PageLabel(int page, int pages) {
  return "page " + std::to_string(page) + " of " + std::to_string(pages);
}

}  // namespace bonus
