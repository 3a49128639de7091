// The standings of the pool formats a season has on, as a page shows them: each member's season
// in every format, the winners of each week that has ended, and the survivors left. Worked out
// from the picks and the schedule alone (season/formats.h holds the rules), so the published page
// and the server's page show the same.
#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

#include "season/format_tables.h"
#include "season/formats.h"
#include "season/records.h"
#include "season/scoring.h"

namespace season {

struct FormatMember {
  std::string member;  // file key
  int ats_wins = 0;    // picks against the spread and on the total won, every rating together
  Record straight;
  int confidence = 0;  // points
  SurvivorRun survivor;
  std::array<int, kFormats.size()> weeks_won{};  // by format, ties counted for each winner
};

struct WeekWinners {
  int week = 0;  // 1-30
  Format format = Format::Ats;
  std::vector<std::string> members;  // file keys; several when nothing told them apart
};

struct FormatStandings {
  std::vector<FormatMember> members;  // in the order given
  // For every season week that has ended, in week order, each format on but survivor (its
  // standing is the survivors left) in the order of kFormats. Members compete in a format's week
  // when they have a pick of it that week; ties are broken by the tiebreak when it is on.
  std::vector<WeekWinners> winners;
  std::vector<std::string> survivors_left;  // members whose run goes on, in the order given
};

// `members` are file keys; `ats[i]` is the season of members[i]'s pick table as ScoreSeason
// scores it (a member without one may be left out at the end). Picks of members not given (a
// member since deleted) count nowhere.
FormatStandings StandingsOf(const FormatSet& formats, std::span<const std::string> members,
                            std::span<const SeasonResults> ats,
                            std::span<const Game> games, const FormatPicks& picks,
                            const Kickoff& kickoff = {});

}  // namespace season
