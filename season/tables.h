// The field lists of schedule.dbf, comp_pks.dbf, a pick table and teamstat.dbf, and the creation
// of a season table. Field names are given as they are passed when a table is created ("Week",
// "Ov_Un"); the table stores them in capitals and every by-name access ignores case.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "season/codes.h"

namespace season {

// ---------------------------------------------------------------------------------------------
// Field lists.

struct FieldSpec {
  const char* name;
  char type;
  uint8_t length;
  uint8_t decimals;
};

// schedule.dbf: one record per game, 25 character fields.
inline constexpr std::array<FieldSpec, 25> kScheduleFields{{
    {"Week", 'C', 2, 0},     {"Home", 'C', 2, 0},    {"Visitor", 'C', 2, 0},
    {"Favorite", 'C', 2, 0}, {"Spread", 'C', 4, 0},  {"Ov_Un", 'C', 4, 0},
    {"HQB", 'C', 2, 0},      {"HRB", 'C', 2, 0},     {"HRE", 'C', 2, 0},
    {"HOL", 'C', 2, 0},      {"HDL", 'C', 2, 0},     {"HLB", 'C', 2, 0},
    {"HSE", 'C', 2, 0},      {"VQB", 'C', 2, 0},     {"VRB", 'C', 2, 0},
    {"VRE", 'C', 2, 0},      {"VOL", 'C', 2, 0},     {"VDL", 'C', 2, 0},
    {"VLB", 'C', 2, 0},      {"VSE", 'C', 2, 0},     {"WGE", 'C', 2, 0},
    {"WSP", 'C', 2, 0},      {"WFG", 'C', 2, 0},     {"HMSC", 'C', 2, 0},
    {"VSSC", 'C', 2, 0},
}};

// The seven injury groups of one side, in field order, with the largest step count of each:
// 1..M weaker by v percent, M+1..2M stronger by v-M percent.
struct InjuryGroup {
  const char* home_field;
  const char* visitor_field;
  int max_steps;
};
inline constexpr std::array<InjuryGroup, 7> kInjuryGroups{{
    {"HQB", "VQB", 15}, {"HRB", "VRB", 10}, {"HRE", "VRE", 10}, {"HOL", "VOL", 15},
    {"HDL", "VDL", 20}, {"HLB", "VLB", 15}, {"HSE", "VSE", 15},
}};

// comp_pks.dbf and every user's pick table: the same 10 character fields.
inline constexpr std::array<FieldSpec, 10> kPickFields{{
    {"Week", 'C', 2, 0},     {"Home", 'C', 2, 0},     {"Visitor", 'C', 2, 0},
    {"Favorite", 'C', 2, 0}, {"Spread", 'C', 4, 0},   {"Ov_Un", 'C', 4, 0},
    {"Pick_Ats", 'C', 2, 0}, {"Star_Ats", 'C', 1, 0}, {"Pick_O_U", 'C', 2, 0},
    {"Star_O_U", 'C', 1, 0},
}};

// teamstat.dbf: the name field, the 25 statistics in the order that football.dat's label lines
// name them, and the flag ("T" updated since the last reset, "F" due).
inline constexpr const char* kTeamNameField = "team__name";
inline constexpr std::array<const char*, kStatisticCount> kStatisticFields{{
    "game__play", "pass__atts", "pass__comp", "pass___yds", "pass___tds",
    "pass___int", "oppassatts", "oppasscomp", "op_passyds", "op_passtds",
    "op_passint", "run___atts", "run____yds", "run____tds", "op_runatts",
    "op_run_yds", "op_run_tds", "fumbles___", "fieldgoals", "point_made",
    "point_alwd", "of_run_rnk", "of_pss_rnk", "df_run_rnk", "df_pss_rnk",
}};
inline constexpr const char* kStatsFlagField = "stats_flag";

// The statistics by meaning, in the order of kStatisticFields.
enum class Statistic : uint8_t {
  GamesPlayed, PassAttempts, PassCompletions, PassingYards, PassingTouchdowns, Interceptions,
  OpponentPassAttempts, OpponentPassCompletions, OpponentPassingYards, OpponentPassingTouchdowns,
  OpponentInterceptions, RushAttempts, RushingYards, RushingTouchdowns, OpponentRushAttempts,
  OpponentRushingYards, OpponentRushingTouchdowns, Fumbles, FieldGoals, PointsMade, PointsAllowed,
  OffenceRunRank, OffencePassRank, DefenceRunRank, DefencePassRank,
};
static_assert(static_cast<size_t>(Statistic::DefencePassRank) + 1 == kStatisticCount);

// Creates a new, empty table file: CreateTableFile, then the placeholder field renamed to the
// first field of the list and the others added in order, then Close. The table is made whole or
// not at all: it is built beside its name and renamed into place (replacing a file of that name)
// only when every write succeeded. False when it could not be made; nothing is left behind then.
bool CreateSeasonTable(const std::string& file_name, std::span<const FieldSpec> fields);
// The same table written straight into the named file (emptied or created), for a caller that
// builds it inside a replacement of its own; false when it could not be made whole.
bool BuildSeasonTable(const std::string& file_name, std::span<const FieldSpec> fields);

}  // namespace season
