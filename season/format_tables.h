// The side tables of the pool formats in the season directory, one dBASE III table per format
// for every member, and the formats a season has on; plus the entry of a member's picks as a
// web form or a tool makes it: read the table, take or refuse the entry by the rules of
// season/formats.h, and write the table back whole only when the entry is taken.
//
//   formats.dbf   Format C 10                                       one record per format on
//   straight.dbf  Member C 8, Week C 2, Home C 2, Visitor C 2, Pick C 2
//   confiden.dbf  Member C 8, Week C 2, Home C 2, Visitor C 2, Pick C 2, Points C 2
//   survivor.dbf  Member C 8, Week C 2, Pick C 2
//   tiebreak.dbf  Member C 8, Week C 2, Points C 3
//
// Member is the member's file key, Week the week code, Home, Visitor and Pick team codes as the
// schedule stores them, Points a whole number. A missing table holds no picks (and a missing
// formats.dbf means ats alone). A table is always rewritten whole: built beside its name and
// renamed over it once complete, so a failed or interrupted write leaves the table as it was.
// A table that is there but cannot be read (it does not open, lacks a field at its type and
// width, or counts records it does not hold) is reported and never written over. Points that
// are not digits read as 0.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "season/formats.h"

namespace season {

inline constexpr const char* kFormatsFile = "formats.dbf";
inline constexpr const char* kStraightFile = "straight.dbf";
inline constexpr const char* kConfidenceFile = "confiden.dbf";
inline constexpr const char* kSurvivorFile = "survivor.dbf";
inline constexpr const char* kTiebreakFile = "tiebreak.dbf";

template <class Value>
struct TableRead {
  Value value{};
  std::string error;  // "" when read; else what is wrong, naming the table
  bool ok() const { return error.empty(); }
};

// The formats on; ats alone when formats.dbf is missing. An unknown name in it is an error.
TableRead<FormatSet> ReadSeasonFormats();
// Rewrites formats.dbf; false when it could not be written (the old table then stands).
bool WriteSeasonFormats(const FormatSet& formats);

// Every pick of a format's table in record order. Straight picks read with points 0.
TableRead<std::vector<WinnerPick>> ReadStraightPicks();
TableRead<std::vector<WinnerPick>> ReadConfidencePicks();
TableRead<std::vector<SurvivorPick>> ReadSurvivorPicks();
TableRead<std::vector<TiebreakPick>> ReadTiebreakPicks();
// Each rewrites its table whole with these picks; false (and the table as it was) on failure.
bool WriteStraightPicks(std::span<const WinnerPick> picks);
bool WriteConfidencePicks(std::span<const WinnerPick> picks);
bool WriteSurvivorPicks(std::span<const SurvivorPick> picks);
bool WriteTiebreakPicks(std::span<const TiebreakPick> picks);

// Every format's picks at once, as the standings need them; the first error stops the reading.
struct FormatPicks {
  std::vector<WinnerPick> straight, confidence;
  std::vector<SurvivorPick> survivor;
  std::vector<TiebreakPick> tiebreak;
};
TableRead<FormatPicks> ReadFormatPicks();

// ---------------------------------------------------------------------------------------------
// Entering a member's picks. Each stores the entry when it is taken, or answers why not: the
// rule it breaks or a format the season does not have on (refused), or a table that cannot be
// read or could not be written (not stored). Either way a failed entry writes nothing. Games are
// read from the schedule by the caller (the week's, or the season's for survivor).

enum class EntryResult : uint8_t { Taken, Refused, NotStored };
struct StoredEntry {
  EntryResult result = EntryResult::Taken;
  std::string why;  // "" when taken
  bool taken() const { return result == EntryResult::Taken; }
};

StoredEntry StoreWinnerEntry(Format format, const std::string& member,
                             const std::string& week_code, std::span<const WinnerPick> entry,
                             std::span<const Game> week_games, const LockTest& locked);
StoredEntry StoreSurvivorEntry(const std::string& member, const std::string& week_code,
                               const std::string& team, std::span<const Game> season_games,
                               const LockTest& locked);
StoredEntry StoreTiebreakEntry(const std::string& member, const std::string& week_code,
                               std::optional<int> points, std::span<const Game> week_games,
                               const LockTest& locked, const Kickoff& kickoff = {});

}  // namespace season
