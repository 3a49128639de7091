#include "season/records.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/files.h"
#include "storage/dbf_table.h"
#include "storage/directory_lock.h"
#include "storage/file_layer.h"

using storage::DbfTable;
using storage::Open;
using storage::Trim;

namespace season {
namespace {

// Every season table with a week has it as its first field, named alike.
constexpr const char* kWeekField = kScheduleFields[0].name;
static_assert(std::string_view(kPickFields[0].name) == kWeekField);
constexpr const char* kFlagDue = "F";
constexpr const char* kFlagUpdated = "T";

// A field's text; empty when the table lacks the field, which would otherwise set the table's
// sticky error and stop every read after it.
std::string FieldText(storage::DbfTable& table, const char* name) {
  const uint8_t field = table.FieldIndex(name);
  return field != 0 ? table.GetField(field) : std::string();
}
// Stores a field's text; a field the table lacks is left out for the same reason.
void StoreText(storage::DbfTable& table, const char* name, const std::string& text) {
  const uint8_t field = table.FieldIndex(name);
  if (field != 0) table.SetField(field, text);
}

// Calls visit(n) for records 1, 2, ... of the table, made current, until the last one, the first
// that cannot be read (a header may count far more records than the file holds), or a visit that
// answers false.
void ForEachRecord(storage::DbfTable& table, const std::function<bool(int32_t)>& visit) {
  const int32_t count = table.RecordCount();
  for (int32_t n = 1; n <= count; ++n) {
    table.GoToRecord(n);
    if (table.HasError() || table.RecordNumber() != n) return;
    if (!visit(n)) return;
  }
}

// A field's text by its number, looked up once for a whole scan; empty for 0, a field the table
// lacks, as FieldText answers.
std::string FieldText(storage::DbfTable& table, uint8_t field) {
  return field != 0 ? table.GetField(field) : std::string();
}

// The same for the records whose Week field is the week code.
void ForEachWeekRecord(storage::DbfTable& table, const std::string& week_code,
                       const std::function<bool(int32_t)>& visit) {
  const uint8_t week = table.FieldIndex(kWeekField);
  ForEachRecord(table, [&](int32_t n) {
    return FieldText(table, week) != week_code || visit(n);
  });
}

// Makes record n current; false when the table has no such record.
bool GoToExisting(storage::DbfTable& table, int32_t record) {
  if (record < 1 || record > table.RecordCount()) return false;
  table.GoToRecord(record);
  return !table.HasError() && table.RecordNumber() == record;
}

// Writes the changed record and the header back, then closes; false when any operation on the
// table failed since it was opened (its error is sticky).
bool CommitAndClose(storage::DbfTable& table) {
  table.Commit();
  const bool sound = !table.HasError();
  table.Close();
  return sound;
}

// Rebuilds a table whole in a new file beside it (storage::WriteReplacement), so that a kill or
// a full disk at any write leaves the table as before or as after once the new file is put in
// place: the new file gets the table's own structure, then its records in order, each field
// copied as stored (the deletion flag too), except those keep() refuses, each as edit() leaves it
// in the buffer; then append() adds records. The name of the table to put in place, or nothing
// when the new table could not be written; the table then stays as it was.
std::optional<std::string> WriteRebuiltTable(const std::string& file_name,
                                             const std::function<bool(storage::DbfTable& old)>& keep,
                                             const std::function<void(storage::DbfTable& built, int32_t n)>& edit,
                                             const std::function<void(storage::DbfTable& built)>& append) {
  storage::DbfTable old = storage::Open(file_name);
  std::string path = platform::ResolveExistingName(file_name);
  const storage::ReplaceOutcome outcome = storage::WriteReplacement(path, [&](const std::string& building, int) {
    old.CopyStructureTo(building);
    storage::OpenedTable opened = storage::TryOpen(building);
    if (old.HasError() || !opened.table) return false;
    storage::DbfTable& built = *opened.table;
    const int fields = old.FieldCount();
    int32_t read = 0;
    ForEachRecord(old, [&](int32_t n) {
      read = n;
      if (!keep(old)) return true;
      built.BlankBuffer();
      for (int field = 1; field <= fields; ++field) {
        if (old.FieldType(field) != 'D') {
          built.PutText(field, old.GetField(field));
          continue;
        }
        // A date reads in its display form; one that does not store again stays blank.
        built.SetField(field, old.GetField(field));
        if (built.TakeError() != storage::kDbfOk) built.PutText(field, "");
      }
      if (old.IsDeleted()) built.MarkDeleted();
      edit(built, n);
      built.AppendRecord();
      return !built.HasError();
    });
    // A header may count records the file does not hold: those are not there to copy. A record
    // the file holds that could not be read would be lost, so the table is not rebuilt then.
    if (old.TakeError() != storage::kDbfOk && read < std::min(old.RecordCount(), old.RecordsInFile())) return false;
    append(built);
    const bool complete = CommitAndClose(built);
    old.Close();
    return complete;
  });
  if (!outcome) return std::nullopt;
  return path;
}

// A table written beside itself by `write` (answering the name to put in place) and put in
// place, the directory held from one to the other; false when it was not (it then stays as it
// was).
bool WriteAndPutInPlace(const std::string& file_name, const std::function<std::optional<std::string>()>& write) {
  const storage::DirectoryHold hold = storage::DirectoryHold::Wait(storage::DirectoryOf(file_name));
  const std::optional<std::string> written = write();
  return written && static_cast<bool>(storage::PutInPlace(std::span(&*written, 1)).front());
}

// The table rebuilt as above and put in place.
bool RebuildTable(const std::string& file_name, const std::function<bool(storage::DbfTable& old)>& keep,
                  const std::function<void(storage::DbfTable& built, int32_t n)>& edit,
                  const std::function<void(storage::DbfTable& built)>& append) {
  return WriteAndPutInPlace(file_name, [&] { return WriteRebuiltTable(file_name, keep, edit, append); });
}

// ---------------------------------------------------------------------------------------------
// One table per record, from each field of its season table to the member of the record that
// holds the field's text. Every reader, writer and copy of a record goes through its table.

template <class Record>
struct FieldMember {
  const char* name;
  std::string& (*text)(Record&);
  const std::string& of(const Record& record) const { return text(const_cast<Record&>(record)); }
};

template <auto kMember>
std::string& Member(auto& record) { return record.*kMember; }
template <auto kArray, size_t kIndex>
std::string& Element(auto& record) { return (record.*kArray)[kIndex]; }

template <class Record, size_t kCount>
using MemberTable = std::array<FieldMember<Record>, kCount>;

// True when the members are named as the fields, in the same order.
template <class Record>
constexpr bool FollowFields(std::span<const FieldMember<Record>> members,
                            std::span<const FieldSpec> fields) {
  if (members.size() != fields.size()) return false;
  for (size_t f = 0; f < fields.size(); ++f)
    if (std::string_view(members[f].name) != fields[f].name) return false;
  return true;
}

constexpr MemberTable<Game, kScheduleFields.size()> kGameMembers{{
    {"Week", Member<&Game::week>},
    {"Home", Member<&Game::home>},
    {"Visitor", Member<&Game::visitor>},
    {"Favorite", Member<&Game::favorite>},
    {"Spread", Member<&Game::spread>},
    {"Ov_Un", Member<&Game::over_under>},
    {"HQB", Element<&Game::home_injury, 0>},
    {"HRB", Element<&Game::home_injury, 1>},
    {"HRE", Element<&Game::home_injury, 2>},
    {"HOL", Element<&Game::home_injury, 3>},
    {"HDL", Element<&Game::home_injury, 4>},
    {"HLB", Element<&Game::home_injury, 5>},
    {"HSE", Element<&Game::home_injury, 6>},
    {"VQB", Element<&Game::visitor_injury, 0>},
    {"VRB", Element<&Game::visitor_injury, 1>},
    {"VRE", Element<&Game::visitor_injury, 2>},
    {"VOL", Element<&Game::visitor_injury, 3>},
    {"VDL", Element<&Game::visitor_injury, 4>},
    {"VLB", Element<&Game::visitor_injury, 5>},
    {"VSE", Element<&Game::visitor_injury, 6>},
    {"WGE", Element<&Game::weather, kGeneralWeather>},
    {"WSP", Element<&Game::weather, kSpecialTeamsWeather>},
    {"WFG", Element<&Game::weather, kFieldGoalWeather>},
    {"HMSC", Member<&Game::home_score>},
    {"VSSC", Member<&Game::visitor_score>},
}};
static_assert(FollowFields<Game>(kGameMembers, kScheduleFields));
// The injury members by group, in the order of kInjuryGroups.
constexpr size_t kFirstInjuryMember = 6;
constexpr bool InjuriesFollowTheirGroups() {
  for (size_t g = 0; g < kInjuryGroupCount; ++g) {
    if (std::string_view(kGameMembers[kFirstInjuryMember + g].name) != kInjuryGroups[g].home_field ||
        std::string_view(kGameMembers[kFirstInjuryMember + kInjuryGroupCount + g].name) !=
            kInjuryGroups[g].visitor_field)
      return false;
  }
  return true;
}
static_assert(InjuriesFollowTheirGroups());

constexpr MemberTable<Pick, kPickFields.size()> kPickMembers{{
    {"Week", Member<&Pick::week>},
    {"Home", Member<&Pick::home>},
    {"Visitor", Member<&Pick::visitor>},
    {"Favorite", Member<&Pick::favorite>},
    {"Spread", Member<&Pick::spread>},
    {"Ov_Un", Member<&Pick::over_under>},
    {"Pick_Ats", Member<&Pick::ats_pick>},
    {"Star_Ats", Member<&Pick::ats_star>},
    {"Pick_O_U", Member<&Pick::total_pick>},
    {"Star_O_U", Member<&Pick::total_star>},
}};
static_assert(FollowFields<Pick>(kPickMembers, kPickFields));

// A pick record begins with the game it is a pick of: the first six fields of both tables.
constexpr size_t kGameFieldsOfPick = 6;
constexpr bool PickBeginsWithItsGame() {
  for (size_t f = 0; f < kGameFieldsOfPick; ++f)
    if (std::string_view(kPickMembers[f].name) != kGameMembers[f].name) return false;
  return true;
}
static_assert(PickBeginsWithItsGame());
// The rest of a pick record is the choices: team and stars against the spread, side and stars
// on the total.
constexpr std::span<const FieldMember<Pick>> kChoiceMembers =
    std::span(kPickMembers).subspan(kGameFieldsOfPick);

// teamstat.dbf: the team's name, its statistics in the order of kStatisticFields, its flag.
template <size_t... kStatistic>
constexpr MemberTable<TeamStatistics, kStatisticCount + 2> TeamMembers(
    std::index_sequence<kStatistic...>) {
  return {{{kTeamNameField, Member<&TeamStatistics::name>},
           {kStatisticFields[kStatistic], Element<&TeamStatistics::values, kStatistic>}...,
           {kStatsFlagField, Member<&TeamStatistics::flag>}}};
}
constexpr auto kTeamMembers = TeamMembers(std::make_index_sequence<kStatisticCount>());
constexpr const FieldMember<TeamStatistics>& kTeamNameMember = kTeamMembers.front();
constexpr const FieldMember<TeamStatistics>& kStatsFlagMember = kTeamMembers.back();
// Indexed by statistic.
constexpr std::span<const FieldMember<TeamStatistics>> kStatisticMembers =
    std::span(kTeamMembers).subspan(1, kStatisticCount);

// A member's text from the table's current record, and into its record buffer.
template <class Record>
void ReadMember(storage::DbfTable& table, const FieldMember<Record>& member, Record& record) {
  member.text(record) = FieldText(table, member.name);
}
template <class Record>
void StoreMember(storage::DbfTable& table, const FieldMember<Record>& member, const Record& record) {
  StoreText(table, member.name, member.of(record));
}
template <class Record>
void ReadMembers(storage::DbfTable& table, std::span<const FieldMember<Record>> members, Record& record) {
  for (const FieldMember<Record>& member : members) ReadMember(table, member, record);
}
// The members' fields of one table by number, looked up once for a scan of many records.
template <class Record>
class MemberFields {
 public:
  MemberFields(storage::DbfTable& table, std::span<const FieldMember<Record>> members) : members_(members) {
    for (const FieldMember<Record>& member : members) numbers_.push_back(table.FieldIndex(member.name));
  }
  // What ReadMembers reads from the current record.
  void Read(storage::DbfTable& table, Record& record) const {
    for (size_t i = 0; i < members_.size(); ++i) members_[i].text(record) = FieldText(table, numbers_[i]);
  }

 private:
  std::span<const FieldMember<Record>> members_;
  std::vector<uint8_t> numbers_;
};
template <class Record>
void StoreMembers(storage::DbfTable& table, std::span<const FieldMember<Record>> members,
                  const Record& record) {
  for (const FieldMember<Record>& member : members) StoreMember(table, member, record);
}

// One new record per pick, each from a blank buffer.
void AppendPickRecords(storage::DbfTable& table, std::span<const Pick> picks) {
  for (const Pick& pick : picks) {
    table.BlankBuffer();
    StoreMembers<Pick>(table, kPickMembers, pick);
    table.AppendRecord();
  }
}

// Every field of the game into the table's record buffer.
void StoreGameFields(storage::DbfTable& table, const Game& game) {
  StoreMembers<Game>(table, kGameMembers, game);
}

Game GameOfRecord(storage::DbfTable& table, int32_t record) {
  Game game;
  game.record = record;
  ReadMembers<Game>(table, kGameMembers, game);
  return game;
}
Game GameOfRecord(storage::DbfTable& table, const MemberFields<Game>& fields, int32_t record) {
  Game game;
  game.record = record;
  fields.Read(table, game);
  return game;
}

size_t DigitRoom(storage::DbfTable& table, const char* field) {
  if (table.FieldIndex(field) == 0) return 0;
  const int length = table.FieldLengthByName(field);
  const int decimals = table.FieldDecimalsByName(field);
  const int room = decimals > 0 ? length - decimals - 1 : length;
  return static_cast<size_t>(std::max(room, 0));
}

// The digit room comes from the field descriptors; only the editor needs it.
enum class WithDigitRoom { No, Yes };

// The statistics marked in `replaced` into the table's record buffer; the others stay as stored.
void StoreReplacedStatistics(storage::DbfTable& table, const TeamStatistics& team,
                             const std::array<bool, kStatisticCount>& replaced) {
  for (size_t k = 0; k < kStatisticCount; ++k)
    if (replaced[k]) StoreMember(table, kStatisticMembers[k], team);
}

TeamStatistics StatisticsOfRecord(storage::DbfTable& table, int32_t record, WithDigitRoom room) {
  TeamStatistics statistics;
  statistics.record = record;
  ReadMembers<TeamStatistics>(table, kTeamMembers, statistics);
  if (room == WithDigitRoom::Yes) {
    for (size_t k = 0; k < kStatisticCount; ++k)
      statistics.digit_room[k] = DigitRoom(table, kStatisticMembers[k].name);
  }
  return statistics;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Games.

Game NewGame(const std::string& week_code, const std::string& home, const std::string& visitor) {
  Game game;
  for (const FieldMember<Game>& member : kGameMembers) member.text(game) = "00";
  game.week = week_code;
  game.home = home;
  game.favorite = home;
  game.visitor = visitor;
  game.spread = "00.0";
  game.over_under = "00.0";
  return game;
}

std::vector<Game> ReadGames() {
  std::vector<Game> games;
  storage::DbfTable table = storage::Open(kScheduleFile);
  const MemberFields<Game> fields(table, kGameMembers);
  ForEachRecord(table, [&](int32_t n) {
    games.push_back(GameOfRecord(table, fields, n));
    return true;
  });
  table.Close();
  return games;
}

std::vector<Game> ReadWeekGames(const std::string& week_code) {
  const size_t most = static_cast<size_t>(ReadLeague().MaxWeekGames());
  std::vector<Game> games;
  storage::DbfTable table = storage::Open(kScheduleFile);
  const MemberFields<Game> fields(table, kGameMembers);
  ForEachWeekRecord(table, week_code, [&](int32_t n) {
    games.push_back(GameOfRecord(table, fields, n));
    return games.size() < most;
  });
  table.Close();
  return games;
}

std::optional<Game> ReadGame(int32_t record) {
  std::optional<Game> game;
  storage::DbfTable table = storage::Open(kScheduleFile);
  if (GoToExisting(table, record)) game = GameOfRecord(table, record);
  table.Close();
  return game;
}

std::optional<Game> FindGame(const std::string& week_code, const std::string& home,
                             const std::string& visitor) {
  std::optional<Game> game;
  storage::DbfTable table = storage::Open(kScheduleFile);
  ForEachWeekRecord(table, week_code, [&](int32_t n) {
    Game candidate = GameOfRecord(table, n);
    if (candidate.home == home && candidate.visitor == visitor) game = std::move(candidate);
    return !game;
  });
  table.Close();
  return game;
}

void AppendGame(const Game& game) { AppendGames(kScheduleFile, std::span(&game, 1)); }

bool AppendGames(const std::string& file_name, std::span<const Game> games) {
  storage::DbfTable table = storage::Open(file_name);
  for (const Game& game : games) {
    // The buffer holds record 1 after opening, or the game before; start from blanks so that a
    // deletion flag cannot carry over into the new record.
    table.BlankBuffer();
    StoreGameFields(table, game);
    table.AppendRecord();
  }
  return CommitAndClose(table);
}

bool RewriteGame(const Game& game) {
  storage::DbfTable table = storage::Open(kScheduleFile);
  const bool exists = GoToExisting(table, game.record);
  if (exists) StoreGameFields(table, game);
  table.Close();
  return exists;
}

bool StoreGames(const std::string& file_name, std::span<const Game> games) {
  storage::DbfTable table = storage::Open(file_name);
  bool stored = true;
  for (const Game& game : games) {
    if (game.record == 0) {
      table.BlankBuffer();
    } else if (!GoToExisting(table, game.record)) {
      stored = false;
      break;
    }
    StoreGameFields(table, game);
    if (game.record == 0) table.AppendRecord();
  }
  return CommitAndClose(table) && stored;
}

void RemoveWeek(const std::string& file_name, const std::string& week_code) {
  storage::DbfTable table = storage::Open(file_name);
  ForEachWeekRecord(table, week_code, [&](int32_t) {
    table.MarkDeleted();
    return true;
  });
  table.Pack();
  table.Close();
}

// ---------------------------------------------------------------------------------------------
// Picks.

Pick PickOfGame(const Game& game) {
  Pick pick;
  for (size_t f = 0; f < kGameFieldsOfPick; ++f) kPickMembers[f].text(pick) = kGameMembers[f].of(game);
  return pick;
}

std::vector<Pick> ReadPicks(const std::string& file_name, const std::string& week_code) {
  std::vector<Pick> picks;
  storage::DbfTable table = storage::Open(file_name);
  const uint8_t week = table.FieldIndex(kWeekField);
  const MemberFields<Pick> fields(table, kPickMembers);
  ForEachRecord(table, [&](int32_t n) {
    if (!week_code.empty() && FieldText(table, week) != week_code) return true;
    Pick pick;
    fields.Read(table, pick);
    pick.record = n;
    picks.push_back(std::move(pick));
    return true;
  });
  table.Close();
  return picks;
}

void AppendPicks(const std::string& file_name, std::span<const Pick> picks) {
  storage::DbfTable table = storage::Open(file_name);
  AppendPickRecords(table, picks);
  table.Close();
}

bool ReplaceWeekPicks(const std::string& file_name, const std::string& week_code,
                      std::span<const Pick> picks) {
  return RebuildTable(
      file_name,
      [&](storage::DbfTable& old) { return !old.IsDeleted() && FieldText(old, kWeekField) != week_code; },
      [](storage::DbfTable&, int32_t) {},
      [&](storage::DbfTable& built) { AppendPickRecords(built, picks); });
}

WeekCopy CopyWeekGames(const std::string& file_name, const std::string& week_code,
                       std::span<const Pick> games) {
  const std::vector<Pick> present = ReadPicks(file_name, week_code);
  if (games.empty() && present.empty()) return WeekCopy::NoGames;
  if (present.size() >= games.size()) return WeekCopy::Present;
  // The games not there yet, as far as the week's count; a game whose teams were changed in the
  // schedule after it was copied stays as copied and is not added beside it.
  std::vector<Pick> missing;
  for (const Pick& game : games) {
    const bool there = std::any_of(present.begin(), present.end(), [&](const Pick& pick) {
      return pick.home == game.home && pick.visitor == game.visitor;
    });
    if (!there && present.size() + missing.size() < games.size()) missing.push_back(game);
  }
  if (missing.empty()) return WeekCopy::Present;
  const bool copied = RebuildTable(
      file_name, [](storage::DbfTable&) { return true; }, [](storage::DbfTable&, int32_t) {},
      [&](storage::DbfTable& built) { AppendPickRecords(built, missing); });
  return copied ? WeekCopy::Copied : WeekCopy::NotWritten;
}

WeekCopy CopyWeekOnFirstVisit(const std::string& file_name, const std::string& week_code) {
  std::vector<Pick> copies;
  for (const Game& game : ReadWeekGames(week_code)) {
    Pick pick = PickOfGame(game);
    pick.ats_pick = kNoPick;
    pick.ats_star = kStarUnrated;
    pick.total_pick = kNoPick;
    pick.total_star = kStarUnrated;
    copies.push_back(pick);
  }
  return CopyWeekGames(file_name, week_code, copies);
}

std::optional<std::string> WritePickChoices(const std::string& file_name, std::span<const Pick> picks) {
  return WriteRebuiltTable(
      file_name, [](storage::DbfTable&) { return true; },
      [&](storage::DbfTable& built, int32_t n) {
        for (const Pick& pick : picks)
          if (pick.record == n) StoreMembers(built, kChoiceMembers, pick);
      },
      [](storage::DbfTable&) {});
}

bool StorePickChoices(const std::string& file_name, std::span<const Pick> picks) {
  return WriteAndPutInPlace(file_name, [&] { return WritePickChoices(file_name, picks); });
}

// ---------------------------------------------------------------------------------------------
// Team statistics.

std::optional<TeamStatistics> ReadTeamStatistics(int32_t record) {
  std::optional<TeamStatistics> statistics;
  storage::DbfTable table = storage::Open(kTeamStatFile);
  if (GoToExisting(table, record))
    statistics = StatisticsOfRecord(table, record, WithDigitRoom::Yes);
  table.Close();
  return statistics;
}

TeamFlags TeamsDueForStatistics(const League& league) {
  TeamFlags due{};
  storage::DbfTable table = storage::Open(kTeamStatFile);
  for (int code = 1; code <= league.team_count; ++code) {
    due[code] = GoToExisting(table, code) && storage::Trim(FieldText(table, kStatsFlagMember.name)) == kFlagDue;
  }
  table.Close();
  return due;
}

std::vector<std::optional<TeamStatistics>> FindTeamStatistics(const TeamList& names,
                                                              std::span<const int> codes) {
  std::vector<int32_t> found(codes.size(), 0);
  const League league = LeagueOf(names);
  storage::DbfTable table = storage::Open(kTeamStatFile);
  ForEachRecord(table, [&](int32_t n) {
    const std::string name = FieldText(table, kTeamNameMember.name);
    for (size_t i = 0; i < codes.size(); ++i)
      if (league.IsTeamCode(codes[i]) && name == names[codes[i]]) found[i] = n;
    return true;
  });
  std::vector<std::optional<TeamStatistics>> result(codes.size());
  for (size_t i = 0; i < codes.size(); ++i) {
    const int32_t record = found[i] != 0 ? found[i] : codes[i];
    if (GoToExisting(table, record)) result[i] = StatisticsOfRecord(table, record, WithDigitRoom::No);
  }
  table.Close();
  return result;
}

std::vector<std::optional<TeamStatistics>> FindTeamStatisticsContaining(
    std::span<const std::string> names) {
  std::vector<std::optional<TeamStatistics>> result(names.size());
  storage::DbfTable table = storage::Open(kTeamStatFile);
  ForEachRecord(table, [&](int32_t n) {
    const std::string name = FieldText(table, kTeamNameMember.name);
    for (size_t i = 0; i < names.size(); ++i) {
      if (storage::Trim(names[i]).empty() || name.find(names[i]) == std::string::npos) continue;
      result[i] = StatisticsOfRecord(table, n, WithDigitRoom::No);
    }
    return true;
  });
  table.Close();
  return result;
}

bool StoreTeamStatistics(const TeamStatistics& statistics,
                         const std::array<bool, kStatisticCount>& replaced) {
  storage::DbfTable table = storage::Open(kTeamStatFile);
  const bool exists = GoToExisting(table, statistics.record);
  if (exists) {
    StoreReplacedStatistics(table, statistics, replaced);
    StoreText(table, kStatsFlagMember.name, kFlagUpdated);
  }
  table.Close();
  return exists;
}

bool StoreStatistics(const std::string& file_name, std::span<const TeamStatistics> teams,
                     const std::array<bool, kStatisticCount>& replaced) {
  storage::DbfTable table = storage::Open(file_name);
  bool stored = true;
  for (const TeamStatistics& team : teams) {
    if (!GoToExisting(table, team.record)) {
      stored = false;
      break;
    }
    StoreReplacedStatistics(table, team, replaced);
  }
  return CommitAndClose(table) && stored;
}

bool StoreUpdatedStatistics(const std::string& file_name, std::span<const StatisticsUpdate> updates) {
  DbfTable table = Open(file_name);
  bool stored = true;
  for (const StatisticsUpdate& update : updates) {
    if (!GoToExisting(table, update.team.record)) {
      stored = false;
      break;
    }
    StoreReplacedStatistics(table, update.team, update.replaced);
    StoreText(table, kStatsFlagMember.name, kFlagUpdated);
  }
  return CommitAndClose(table) && stored;
}

void AppendTeamStatistics(const TeamStatistics& statistics) {
  storage::DbfTable table = storage::Open(kTeamStatFile);
  table.BlankBuffer();
  StoreMember(table, kTeamNameMember, statistics);
  for (const FieldMember<TeamStatistics>& member : kStatisticMembers)
    if (!member.of(statistics).empty()) StoreMember(table, member, statistics);
  StoreMember(table, kStatsFlagMember, statistics);
  table.AppendRecord();
  table.Close();
}

void RestoreStatisticsFlags() {
  const int team_count = ReadLeague().team_count;
  storage::DbfTable table = storage::Open(kTeamStatFile);
  for (int32_t record = 1; record <= team_count && GoToExisting(table, record); ++record)
    StoreText(table, kStatsFlagMember.name, kFlagDue);
  table.Close();
}

}  // namespace season
