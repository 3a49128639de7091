// What gvn-import --stats changes in teamstat.dbf, worked out from a CSV of every team's
// season-to-date statistics and the records as stored, apart from the files.
//
// The CSV's header names a `team` column (the team's name as the game data spells it in the
// season, or its abbreviation) and every statistic by its teamstat.dbf field name; other columns
// are passed over. Each line is one team's statistics, stored as the statistics screen saves
// them: every value given, and the flag "T". A value must be digits alone, as the screen takes
// them, and fit its field; an empty value keeps what is stored. A line that breaks a rule is
// refused with its number and reason, and then nothing is to be written.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "season/codes.h"
#include "season/records.h"
#include "tools/gvn-import/week_import.h"

namespace gvn_import {

inline constexpr const char* kTeamColumn = "team";

struct StatisticsUpdates {
  std::vector<season::StatisticsUpdate> updates;
  std::vector<std::string> descriptions;  // one line per team stored
  int unchanged = 0;                      // teams already stored as the file has them
  std::vector<Refusal> refusals;          // any refusal: nothing is to be stored
};

// `stored` holds each team's statistics record by team code (index 0 unused), as
// season::ReadTeamStatistics reads it; a team of the file without one is refused.
StatisticsUpdates PlanStatistics(std::string_view csv_text, int season, const season::TeamList& names,
                                 std::span<const std::optional<season::TeamStatistics>> stored);

}  // namespace gvn_import
