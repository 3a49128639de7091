// What a member may change: which games of the open week are locked, and a posted form checked
// and applied to the week's picks. Pure functions; the server reads and writes the tables.
#pragma once
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "season/records.h"
#include "tools/gvn-serve/game_days.h"
#include "tools/gvn-serve/side_files.h"

namespace gvn_serve {

// True when the schedule's game has a score (not both 0, as a game is entered).
bool HasScore(const season::Game& game);

// Whether each pick of the week (in order) is locked at `now`: its game has a score, or the
// week's deadline has passed, or, with no deadline, any game of the week has a score; or its
// game day, when known, has begun. A pick whose game has left the schedule is locked.
std::vector<bool> LockedPicks(const std::vector<season::Pick>& picks,
                              const std::vector<season::Game>& week_games, const OpenWeek& week,
                              const GameDays& days, std::time_t now);

// The choices a form offers, as the pick box has them.
inline constexpr const char* kStarChoices[] = {"5", "0", "1", "2", "3", "4"};
std::vector<std::string> TeamChoices(const season::Pick& pick);  // "00", home, visitor
inline constexpr const char* kTotalChoices[] = {"00", "OV", "UN"};

// The form's field names of a pick: "ats.N", "atsstar.N", "ou.N", "oustar.N" and "game.N" (its
// two team codes, so a post meant for a game that has since left that record is known), N the
// pick's record number.
std::string FieldName(const char* field, int32_t record);

enum class PostResult { Saved, BadRequest, Locked, Changed };
struct AppliedPost {
  PostResult result = PostResult::Saved;
  std::string why;  // for a refusal, in the member's words
};
// Applies posted fields to the picks; on any refusal the picks are left as they were.
AppliedPost ApplyPost(const std::vector<std::pair<std::string, std::string>>& fields,
                      std::vector<season::Pick>& picks, const std::vector<bool>& locked);

}  // namespace gvn_serve
