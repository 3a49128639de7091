/*
 * Turns a CSV with one line for each team into the updates that teamstat.dbf needs, without
 * writing anything. The header is settled first, since the positions found there index the fields
 * of the later lines. Each line is then matched to a team code, checked, and compared with the
 * stored record of that code, giving an update, a count as unchanged, or refusals. Refusals are
 * gathered over the whole file so that they can be reported together, and a single one empties the
 * rest of the result.
 */
#include "tools/gvn-import/stats_import.h"

#include <algorithm>
#include <array>

#include "season/tables.h"
#include "storage/text.h"
#include "tools/gamedata/csv_reader.h"
#include "tools/gamedata/game_data.h"

namespace gvn_import {
namespace {

using gamedata::Quoted;
using storage::Trim;


}  // namespace

StatisticsUpdates PlanStatistics(std::string_view csv_text, int season, const season::TeamList& names,
                                 std::span<const std::optional<season::TeamStatistics>> stored) {
  StatisticsUpdates changes;
  const gamedata::CsvText csv = gamedata::ReadCsv(csv_text);
  if (!csv.error.empty()) {
    changes.refusals.push_back({csv.error_line, csv.error});
    return changes;
  }
  if (csv.records.empty()) {
    changes.refusals.push_back({1, "the file is empty, it has no header line"});
    return changes;
  }

  // Where each column stands in the header.
  const gamedata::CsvRecord& header = csv.records.front();
  auto position = [&](std::string_view name) -> std::optional<size_t> {
    // The name must match exactly, and the first of two equal names counts. Columns that are not
    // asked for are ignored.
    const auto found = std::find(header.fields.begin(), header.fields.end(), name);
    if (found == header.fields.end()) return std::nullopt;
    return static_cast<size_t>(found - header.fields.begin());
  };
  const std::optional<size_t> team_at = position(kTeamColumn);
  if (!team_at) changes.refusals.push_back({header.line, "the header has no column " + std::string(kTeamColumn)});
  std::array<size_t, season::kStatisticCount> statistic_at{};
  for (size_t k = 0; k < season::kStatisticCount; ++k) {
    const std::optional<size_t> at = position(season::kStatisticFields[k]);
    if (!at) changes.refusals.push_back({header.line, "the header has no column " + std::string(season::kStatisticFields[k])});
    // The 0 is only a filler: a missing column has added a refusal, and the return below comes
    // before it could be used.
    statistic_at[k] = at.value_or(0);
  }
  if (!changes.refusals.empty()) return changes;

  const TeamCodes codes(names, season);
  // The line on which each team code was first taken; 0 means not yet.
  std::array<int, season::kMaxTeamCount + 1> line_of_team{};
  for (size_t r = 1; r < csv.records.size(); ++r) {
    const gamedata::CsvRecord& record = csv.records[r];
    std::vector<Refusal> refusals;
    auto refuse = [&](const std::string& reason) { refusals.push_back({record.line, reason}); };
    // Equal field counts are what makes the header's positions valid indexes into this record.
    if (record.fields.size() != header.fields.size()) {
      refuse(std::to_string(record.fields.size()) + " fields where the header has " +
             std::to_string(header.fields.size()));
      changes.refusals.insert(changes.refusals.end(), refusals.begin(), refusals.end());
      continue;
    }
    const std::string& team_text = record.fields[*team_at];
    // The full name is tried before the abbreviation; 0 from both means an unknown team.
    int code = codes.OfName(team_text);
    if (code == 0) code = codes.OfAbbreviation(team_text);
    if (code == 0) {
      refuse("the team " + Quoted(team_text) + " is not one of the " + std::to_string(codes.league().team_count) +
             " teams of football.dat in " + std::to_string(season));
    } else if (line_of_team[code] != 0) {
      refuse("the " + Trim(names[code]) + " are already on line " + std::to_string(line_of_team[code]));
    } else if (static_cast<size_t>(code) >= stored.size() || !stored[code]) {
      refuse("teamstat.dbf has no record " + std::to_string(code) + " for the " + Trim(names[code]));
    }
    if (!refusals.empty()) {
      changes.refusals.insert(changes.refusals.end(), refusals.begin(), refusals.end());
      continue;
    }
    // Noted before the values are checked, so a second line for the team is refused even when this
    // one has a bad value.
    line_of_team[code] = record.line;

    season::StatisticsUpdate update{*stored[code], {}};
    std::string differences;
    for (size_t k = 0; k < season::kStatisticCount; ++k) {
      const std::string& text = record.fields[statistic_at[k]];
      if (text.empty()) continue;  // kept as stored
      const char* field = season::kStatisticFields[k];
      if (!storage::AllDigits(text)) {
        refuse("the " + std::string(field) + " " + Quoted(text) + " is not a whole number of digits");
        continue;
      }
      // Leading zeros count too: with room for 2 digits "07" fits and "007" is refused.
      if (text.size() > update.team.digit_room[k]) {
        refuse("the " + std::string(field) + " " + Quoted(text) + " needs more digits than teamstat.dbf's field holds (" +
               std::to_string(update.team.digit_room[k]) + ")");
        continue;
      }
      const std::string was = Trim(update.team.values[k]);
      // Marked even when the value is the same, so the update covers each field the line fills in;
      // an empty field stays unmarked.
      update.replaced[k] = true;
      update.team.values[k] = text;
      // Compared as text without the padding: a stored " 7" equals "7", but a stored "07" is
      // reported as "07 -> 7".
      if (was == text) continue;
      if (!differences.empty()) differences += ", ";
      differences += std::string(field) + " " + (was.empty() ? "blank" : was) + " -> " + text;
    }
    if (!refusals.empty()) {
      changes.refusals.insert(changes.refusals.end(), refusals.begin(), refusals.end());
      continue;
    }
    const std::string flag = Trim(update.team.flag);
    // A record whose flag is not T needs an update even when all its values already match.
    if (flag != "T") {
      if (!differences.empty()) differences += ", ";
      differences += "stats_flag " + (flag.empty() ? std::string("blank") : flag) + " -> T";
    }
    if (differences.empty()) {
      ++changes.unchanged;
      continue;
    }
    changes.descriptions.push_back("update " + Trim(names[code]) + " (record " + std::to_string(update.team.record) +
                                   "), " + differences);
    changes.updates.push_back(update);
  }
  // Nothing may be half taken, so the updates of the good lines are dropped as well.
  if (!changes.refusals.empty()) {
    changes.updates.clear();
    changes.descriptions.clear();
    changes.unchanged = 0;
  }
  return changes;
}

}  // namespace gvn_import
