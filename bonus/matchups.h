// The rules of bonus apart from the drawing: the team list and code texts, the work file line of
// a matching game, what a line of the result list shows, and how the list is split into pages.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <span>
#include <string_view>

#include "season/codes.h"

namespace bonus {

inline constexpr int kTeamCount = 30;

// The team code is the position in this list (1-30), the franchises of the 1996 season. Only
// shown on the screen: the table of past games holds the codes.
inline constexpr std::array<const char*, kTeamCount> kTeamNames{{
    "Ravens",   "Bills",     "Bengals",  "Broncos",  "Oilers",  "Colts",    "Jaguars",   "Chiefs",
    "Dolphins", "Patriots",  "Jets",     "Raiders",  "Steelers", "Chargers", "Seahawks", "Cardinals",
    "Falcons",  "Panthers",  "Bears",    "Cowboys",  "Lions",   "Packers",  "Vikings",   "Saints",
    "Giants",   "Eagles",    "Rams",     "49ers",    "Buccaneers", "Redskins",
}};

// The 32-team list: the franchises of the 2025 season, AFC 1-16 and NFC 17-32, each conference
// alphabetical by city.
inline constexpr std::array<const char*, season::kMaxTeamCount> kTeamNames32{{
    "Ravens",    "Bills",    "Bengals",  "Browns",     "Broncos",  "Texans",  "Colts",   "Jaguars",
    "Chiefs",    "Raiders",  "Chargers", "Dolphins",   "Patriots", "Jets",    "Steelers", "Titans",
    "Cardinals", "Falcons",  "Panthers", "Bears",      "Cowboys",  "Lions",   "Packers", "Rams",
    "Vikings",   "Saints",   "Giants",   "Eagles",     "49ers",    "Seahawks", "Buccaneers", "Commanders",
}};

// The nicknames of a league's list, by team code - 1.
std::span<const char* const> TeamNames(const season::League& league);

// The league of search.dbf's history: 32 teams when a game names a team code past 30, else (and
// when the table is missing or cannot be read) 30. Opens the table quietly: the search reports
// what is wrong with it.
season::League HistoryLeague();

// "01".."32" for a team code: the decimal digits with a "0" in front of a single digit.
std::string TeamCodeText(int code);

// A work file line: the texts of the eight search fields side by side, in field order.
std::string WorkLine(const std::array<std::string, 8>& field_texts);

enum class Winner { None, Home, Visitor };

// One line of the result list, worked out from a work file line read by position (year 1-4,
// week 5-6, home code 7-8, visitor code 9-10, points 11-12 and 13-14, spreads 15-18 and 19-22).
// A line that is too short reads as if it were filled up with blanks.
struct ResultRow {
  std::string year, week;
  std::string home_entry, visitor_entry;  // "Bills - 24": the team name, " - ", the points text
  int home_colour, visitor_colour;        // 12 for the side with a spread, 1 for the other
  Winner winner;
  // The SPREAD column: the home spread's text when it is above 0, the visitor's when it is;
  // both when both are (drawn on the same place), neither for a game without a line.
  std::optional<std::string> home_spread, visitor_spread;
  std::string total, margin;  // points together, and the difference made positive
};
ResultRow RowOfWorkLine(std::string_view line, const season::League& league = season::kLeague30);

// The list shows 32 lines a screen, from y 20 in steps of 14, the last ending above y 468.
inline constexpr int kRowsPerPage = 32;
inline constexpr int kFirstRowY = 20;
inline constexpr int kRowStep = 14;
// Pages needed for a list of `lines` lines; a list that fits is one page.
int PageCount(int lines);
// "page 2 of 3"; shown only on a list of more than one page.
std::string PageLabel(int page, int pages);

}  // namespace bonus
