// The side table of game days: the day each game of the season is played, as gvn-import takes it
// from the game data, so that the server locks a game from the start of its day. It is kept
// beside the season tables (gvn-serve.days), never in the schedule, whose records keep their form.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "season/formats.h"

namespace gvn_serve {

// The games' days by week code, home and visitor: "YYYY-MM-DD".
using GameDays = std::map<std::string, std::string>;
std::string GameDayKey(const std::string& week, const std::string& home, const std::string& visitor);
inline constexpr const char* kGameDaysFile = "gvn-serve.days";
// "WEEK HOME VISITOR YYYY-MM-DD" lines; damaged lines are passed over.
GameDays ReadGameDays();
// The whole table replaced at once.
bool WriteGameDays(const GameDays& days);

// The kickoff of each game as far as the table knows it, the start of its day (nothing for a
// game it has no day for), so that the tiebreak's game is the week's last by its day.
season::Kickoff KickoffOfDays(GameDays days);

// A day as the game data writes it, "M/D/YYYY" (or already "YYYY-MM-DD"), in the table's form;
// nothing when it names no day of the calendar.
std::optional<std::string> GameDayOfDate(std::string_view date);

}  // namespace gvn_serve
