/*
 * Reads and rewrites the tables that hold the season's formats and the members' picks, and takes
 * new entries into them. A read gives either all the rows of a table or an error, and a write
 * replaces the table with a complete new list. An entry passes EntryProblem, the current picks are
 * read, an Enter function applies the rules and returns the new list, and Store writes that list
 * if it differs. Nothing is cached, so each entry works from what the files hold at that moment.
 */
#include "season/format_tables.h"

#include <array>
#include <functional>

#include "platform/files.h"
#include "season/tables.h"
#include "season/users.h"
#include "storage/dbf_table.h"
#include "storage/file_layer.h"

using storage::DbfTable;
using storage::Trim;

namespace season {
namespace {

// These lists serve both to build the tables and to check them on reading, so changing a name or
// width makes ReadRows reject tables already on disk. Their order also fixes what row[0], row[1]
// and so on mean in the readers and writers below.
constexpr std::array<FieldSpec, 1> kFormatFields{{{"Format", 'C', 10, 0}}};
constexpr std::array<FieldSpec, 5> kStraightFields{{
    {"Member", 'C', 8, 0}, {"Week", 'C', 2, 0}, {"Home", 'C', 2, 0}, {"Visitor", 'C', 2, 0},
    {"Pick", 'C', 2, 0},
}};
// The first five fields repeat those of kStraightFields in the same order, which lets
// WinnerReadError and WriteWinnerPicks handle both tables with one piece of code.
constexpr std::array<FieldSpec, 6> kConfidenceFields{{
    {"Member", 'C', 8, 0}, {"Week", 'C', 2, 0}, {"Home", 'C', 2, 0}, {"Visitor", 'C', 2, 0},
    {"Pick", 'C', 2, 0}, {"Points", 'C', 2, 0},
}};
constexpr std::array<FieldSpec, 3> kSurvivorFields{{
    {"Member", 'C', 8, 0}, {"Week", 'C', 2, 0}, {"Pick", 'C', 2, 0},
}};
constexpr std::array<FieldSpec, 3> kTiebreakFields{{
    {"Member", 'C', 8, 0}, {"Week", 'C', 2, 0}, {"Points", 'C', 3, 0},
}};

using Row = std::vector<std::string>;  // a record's texts in the order of its field list, trimmed

// Calls `take` with every record of the table that is not marked deleted. A missing table has
// none; one that does not open, lacks one of the fields at its type and width, or cannot read a
// record its header counts is an error, and then no row is taken at all.
std::string ReadRows(const char* file_name, std::span<const FieldSpec> fields,
                     const std::function<void(const Row&)>& take) {
  storage::OpenedTable opened = storage::TryOpen(file_name);
  if (!opened.table) {
    // A table that does not exist yet counts as one without rows, so the first entry of a season
    // needs no setup.
    if (opened.code == storage::kDbfNoFile) return {};
    return std::string(file_name) + " cannot be read as a table: " +
           std::string(storage::OpenCodeMeaning(opened.code)) + " (code " +
           std::to_string(opened.code) + ")";
  }
  DbfTable& table = *opened.table;
  std::vector<uint8_t> numbers;
  for (const FieldSpec& field : fields) {
    // Fields are found by name, so the columns of the file may stand in another order or have
    // others among them; the collected numbers restore the order of the field list.
    const uint8_t number = table.FieldIndex(field.name);
    if (number == 0 || table.FieldType(number) != 'C' || table.FieldLength(number) != field.length)
      return std::string(file_name) + " has no text field " + field.name + " of width " +
             std::to_string(field.length);
    numbers.push_back(number);
  }
  // Rows are gathered here and handed on only after the last record was read. The callbacks append
  // to the caller's vectors, which would otherwise hold part of a table when a later record fails.
  std::vector<Row> rows;
  const int32_t count = table.RecordCount();
  for (int32_t n = 1; n <= count; ++n) {
    table.GoToRecord(n);
    // The record number is compared as well, so a move that ends on another record is reported
    // instead of that record being taken twice.
    if (table.HasError() || table.RecordNumber() != n)
      return std::string(file_name) + " cannot read its record " + std::to_string(n) + " of " +
             std::to_string(count);
    if (table.IsDeleted()) continue;
    Row& row = rows.emplace_back();
    for (uint8_t number : numbers) row.push_back(Trim(table.GetField(number)));
  }
  table.Close();
  for (const Row& row : rows) take(row);
  return {};
}

// Rewrites the table whole through ReplaceFile: a new table with the fields is built beside it,
// filled and closed, then put in its place; on any failure the old one stands.
bool WriteRows(const char* file_name, std::span<const FieldSpec> fields,
               std::span<const Row> rows) {
  const std::string target = platform::NameForNewFile(file_name);
  return static_cast<bool>(storage::ReplaceFile(target, [&](const std::string& building, int) {
    if (!BuildSeasonTable(building, fields)) return false;
    storage::OpenedTable opened = storage::TryOpen(building);
    if (!opened.table) return false;
    DbfTable& table = *opened.table;
    for (const Row& row : rows) {
      table.BlankBuffer();
      // Table fields count from 1 and row positions from 0. Each row must hold a text for every
      // field, as row[f] is not range-checked.
      for (size_t f = 0; f < fields.size(); ++f) table.SetField(static_cast<int>(f + 1), row[f]);
      table.AppendRecord();
    }
    table.Commit();
    // The state is saved before closing and asked for again afterwards, so a failure that shows
    // only on closing also keeps the old table in place.
    const bool complete = !table.HasError();
    table.Close();
    return complete && !table.HasError();
  }));
}

// Points are stored as digits; anything else in the field counts as 0.
int PointsOf(const std::string& text) {
  // A sign counts as something else too, so "-5" gives 0. ReadRows has checked the field width of
  // two or three characters, which keeps std::stoi in range.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(text);
}

// Appends the table's picks and returns the error text of ReadRows, empty on success; on an error
// `picks` is left as it was.
std::string WinnerReadError(const char* file_name, bool confidence, std::vector<WinnerPick>& picks) {
  const std::span<const FieldSpec> fields =
      confidence ? std::span<const FieldSpec>(kConfidenceFields) : std::span<const FieldSpec>(kStraightFields);
  return ReadRows(file_name, fields, [&](const Row& row) {
    // row[5] exists only with the confidence field list, so the flag must be tested before it is
    // read.
    picks.push_back({row[0], row[1], row[2], row[3], row[4], confidence ? PointsOf(row[5]) : 0});
  });
}

bool WriteWinnerPicks(const char* file_name, bool confidence, std::span<const WinnerPick> picks) {
  std::vector<Row> rows;
  for (const WinnerPick& pick : picks) {
    Row row{pick.member, pick.week, pick.home, pick.visitor, pick.team};
    // Added last and only for confidence, so that the row has exactly as many texts as the field
    // list WriteRows is given.
    if (confidence) row.push_back(std::to_string(pick.points));
    rows.push_back(std::move(row));
  }
  return WriteRows(file_name, confidence ? std::span<const FieldSpec>(kConfidenceFields)
                                         : std::span<const FieldSpec>(kStraightFields),
                   rows);
}

template <class Value>
TableRead<Value> Read(std::string error, Value value) {
  // An error drops the value, so a caller never gets picks or formats from a table that failed.
  if (!error.empty()) return TableRead<Value>{{}, std::move(error)};
  return TableRead<Value>{std::move(value), {}};
}

// What every entry checks before its rules: a member and a week that can be stored, and the
// format on. Taken when they hold.
StoredEntry EntryProblem(Format format, const std::string& member, const std::string& week_code) {
  if (!IsFileKey(member)) return {EntryResult::Refused, "\"" + member + "\" is not a member's file key"};
  // Pre-season weeks pass this test: "P3" is accepted, "31" is not.
  if (!IsWeekCode(week_code)) return {EntryResult::Refused, "\"" + week_code + "\" is not a week code"};
  const TableRead<FormatSet> formats = ReadSeasonFormats();
  // NotStored tells that a table could not be read or written, Refused that the entry itself was
  // not acceptable.
  if (!formats.ok()) return {EntryResult::NotStored, formats.error};
  if (!formats.value.Has(format))
    return {EntryResult::Refused, "the season does not play " + std::string(FormatName(format))};
  return {};
}

// Writes the entry's picks when it was taken and changes something.
template <class Picks>
StoredEntry Store(const TableRead<Picks>& read, const Entry<Picks>& entry,
                  const std::function<bool(const Picks&)>& write, const char* file_name) {
  if (!entry.taken()) return {EntryResult::Refused, entry.refusal};
  // Entering the same picks again succeeds without touching the file. The comparison covers the
  // whole list, order included.
  if (entry.picks == read.value) return {};
  if (!write(entry.picks)) return {EntryResult::NotStored, std::string(file_name) + " could not be written"};
  return {};
}

}  // namespace

TableRead<FormatSet> ReadSeasonFormats() {
  FormatSet formats;
  // The callback cannot stop ReadRows, so the first unknown name is remembered and made an error
  // after the reading. The formats recognised beside it are then dropped as well.
  std::string unknown;
  std::string error = ReadRows(kFormatsFile, kFormatFields, [&](const Row& row) {
    const std::optional<Format> format = FormatNamed(row[0]);
    if (format) formats.Set(*format, true);
    else if (unknown.empty()) unknown = row[0];
  });
  if (error.empty() && !unknown.empty())
    error = std::string(kFormatsFile) + " names an unknown format \"" + unknown + "\"";
  return Read(std::move(error), formats);
}

bool WriteSeasonFormats(const FormatSet& formats) {
  std::vector<Row> rows;
  // Only formats that are on get a row; with none on, the table is still written, without rows.
  for (Format format : kFormats)
    if (formats.Has(format)) rows.push_back({std::string(FormatName(format))});
  return WriteRows(kFormatsFile, kFormatFields, rows);
}

TableRead<std::vector<WinnerPick>> ReadStraightPicks() {
  std::vector<WinnerPick> picks;
  std::string error = WinnerReadError(kStraightFile, false, picks);
  return Read(std::move(error), std::move(picks));
}

TableRead<std::vector<WinnerPick>> ReadConfidencePicks() {
  std::vector<WinnerPick> picks;
  std::string error = WinnerReadError(kConfidenceFile, true, picks);
  return Read(std::move(error), std::move(picks));
}

TableRead<std::vector<SurvivorPick>> ReadSurvivorPicks() {
  std::vector<SurvivorPick> picks;
  std::string error = ReadRows(kSurvivorFile, kSurvivorFields, [&](const Row& row) {
    picks.push_back({row[0], row[1], row[2]});
  });
  return Read(std::move(error), std::move(picks));
}

TableRead<std::vector<TiebreakPick>> ReadTiebreakPicks() {
  std::vector<TiebreakPick> picks;
  std::string error = ReadRows(kTiebreakFile, kTiebreakFields, [&](const Row& row) {
    picks.push_back({row[0], row[1], PointsOf(row[2])});
  });
  return Read(std::move(error), std::move(picks));
}

bool WriteStraightPicks(std::span<const WinnerPick> picks) {
  return WriteWinnerPicks(kStraightFile, false, picks);
}

bool WriteConfidencePicks(std::span<const WinnerPick> picks) {
  return WriteWinnerPicks(kConfidenceFile, true, picks);
}

bool WriteSurvivorPicks(std::span<const SurvivorPick> picks) {
  std::vector<Row> rows;
  for (const SurvivorPick& pick : picks) rows.push_back({pick.member, pick.week, pick.team});
  return WriteRows(kSurvivorFile, kSurvivorFields, rows);
}

// Points has three characters and PointsOf accepts digits only, so a value must lie within 0-999
// to read back unchanged.
bool WriteTiebreakPicks(std::span<const TiebreakPick> picks) {
  std::vector<Row> rows;
  for (const TiebreakPick& pick : picks)
    rows.push_back({pick.member, pick.week, std::to_string(pick.points)});
  return WriteRows(kTiebreakFile, kTiebreakFields, rows);
}

TableRead<FormatPicks> ReadFormatPicks() {
  // Filled only after all four tables were read. The first failure ends the reading and its error
  // is returned with no picks, so standings are not worked out from some of the tables.
  FormatPicks picks;
  auto straight = ReadStraightPicks();
  if (!straight.ok()) return {{}, straight.error};
  auto confidence = ReadConfidencePicks();
  if (!confidence.ok()) return {{}, confidence.error};
  auto survivor = ReadSurvivorPicks();
  if (!survivor.ok()) return {{}, survivor.error};
  auto tiebreak = ReadTiebreakPicks();
  if (!tiebreak.ok()) return {{}, tiebreak.error};
  picks.straight = std::move(straight.value);
  picks.confidence = std::move(confidence.value);
  picks.survivor = std::move(survivor.value);
  picks.tiebreak = std::move(tiebreak.value);
  return {std::move(picks), {}};
}

StoredEntry StoreWinnerEntry(Format format, const std::string& member,
                             const std::string& week_code, std::span<const WinnerPick> entry,
                             std::span<const Game> week_games, const LockTest& locked) {
  // Must come first: below, every format other than confidence is treated as straight, so a
  // survivor entry would end up in the straight table.
  if (format != Format::Straight && format != Format::Confidence)
    return {EntryResult::Refused, "only straight and confidence picks name a winner of each game"};
  if (StoredEntry problem = EntryProblem(format, member, week_code); !problem.taken()) return problem;
  const bool confidence = format == Format::Confidence;
  const auto read = confidence ? ReadConfidencePicks() : ReadStraightPicks();
  if (!read.ok()) return {EntryResult::NotStored, read.error};
  // The rule gets the picks of all members and its result replaces the whole table, so the
  // returned list has to carry the other members' rows too. The same flag chooses the table read,
  // the rule and the table written.
  return Store<std::vector<WinnerPick>>(
      read, EnterWinnerPicks(read.value, member, week_code, entry, week_games, locked, confidence),
      [confidence](const std::vector<WinnerPick>& picks) {
        return confidence ? WriteConfidencePicks(picks) : WriteStraightPicks(picks);
      },
      confidence ? kConfidenceFile : kStraightFile);
}

StoredEntry StoreSurvivorEntry(const std::string& member, const std::string& week_code,
                               const std::string& team, std::span<const Game> season_games,
                               const LockTest& locked) {
  if (StoredEntry problem = EntryProblem(Format::Survivor, member, week_code); !problem.taken()) return problem;
  const auto read = ReadSurvivorPicks();
  if (!read.ok()) return {EntryResult::NotStored, read.error};
  // The type is spelled out because Picks cannot be deduced from a lambda passed as a
  // std::function.
  return Store<std::vector<SurvivorPick>>(
      read, EnterSurvivorPick(read.value, member, week_code, team, season_games, locked),
      [](const std::vector<SurvivorPick>& picks) { return WriteSurvivorPicks(picks); },
      kSurvivorFile);
}

StoredEntry StoreTiebreakEntry(const std::string& member, const std::string& week_code,
                               std::optional<int> points, std::span<const Game> week_games,
                               const LockTest& locked, const Kickoff& kickoff) {
  if (StoredEntry problem = EntryProblem(Format::Tiebreak, member, week_code); !problem.taken()) return problem;
  const auto read = ReadTiebreakPicks();
  if (!read.ok()) return {EntryResult::NotStored, read.error};
  // `points` goes to the rule even when it holds no value, so EnterTiebreakPick decides what an
  // entry without a number means.
  return Store<std::vector<TiebreakPick>>(
      read, EnterTiebreakPick(read.value, member, week_code, points, week_games, locked, kickoff),
      [](const std::vector<TiebreakPick>& picks) { return WriteTiebreakPicks(picks); },
      kTiebreakFile);
}

}  // namespace season
