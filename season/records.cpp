#include "season/records.h"

#include <algorithm>
#include <functional>

#include "storage/dbf_table.h"

namespace season {
namespace {

constexpr const char* kWeekField = "week";
constexpr const char* kHomeField = "home";
constexpr const char* kVisitorField = "visitor";
constexpr const char* kFlagDue = "F";
constexpr const char* kFlagUpdated = "T";

// A field's text; empty when the table lacks the field, which would otherwise set the table's
// sticky error and stop every read after it.
std::string FieldText(DbfTable& table, const char* name) {
  const uint8_t field = table.FieldIndex(name);
  return field != 0 ? table.GetField(field) : std::string();
}
// Stores a field's text; a field the table lacks is left out for the same reason.
void StoreText(DbfTable& table, const char* name, const std::string& text) {
  const uint8_t field = table.FieldIndex(name);
  if (field != 0) table.SetField(field, text);
}

// Calls visit(n) for records 1, 2, ... of the table, made current, until the last one, the first
// that cannot be read (a header may count far more records than the file holds), or a visit that
// answers false.
void ForEachRecord(DbfTable& table, const std::function<bool(int32_t)>& visit) {
  const int32_t count = table.RecordCount();
  for (int32_t n = 1; n <= count; ++n) {
    table.GoToRecord(n);
    if (table.HasError() || table.RecordNumber() != n) return;
    if (!visit(n)) return;
  }
}

// The same for the records whose Week field is the week code.
void ForEachWeekRecord(DbfTable& table, const std::string& week_code,
                       const std::function<bool(int32_t)>& visit) {
  ForEachRecord(table, [&](int32_t n) {
    return FieldText(table, kWeekField) != week_code || visit(n);
  });
}

// Makes record n current; false when the table has no such record.
bool GoToExisting(DbfTable& table, int32_t record) {
  if (record < 1 || record > table.RecordCount()) return false;
  table.GoToRecord(record);
  return !table.HasError() && table.RecordNumber() == record;
}

// Writes the changed record and the header back, then closes; false when any operation on the
// table failed since it was opened (its error is sticky).
bool CommitAndClose(DbfTable& table) {
  table.Commit();
  const bool sound = !table.HasError();
  table.Close();
  return sound;
}

// The text of a game's field, by its place in kScheduleFields.
std::string& GameText(Game& game, size_t field) {
  constexpr size_t kFirstInjury = 6, kFirstWeather = kFirstInjury + 2 * kInjuryGroupCount;
  switch (field) {
    case 0: return game.week;
    case 1: return game.home;
    case 2: return game.visitor;
    case 3: return game.favorite;
    case 4: return game.spread;
    case 5: return game.over_under;
    case kFirstWeather + kWeatherCount: return game.home_score;
    case kFirstWeather + kWeatherCount + 1: return game.visitor_score;
    default: break;
  }
  if (field < kFirstInjury + kInjuryGroupCount) return game.home_injury[field - kFirstInjury];
  if (field < kFirstWeather) return game.visitor_injury[field - kFirstInjury - kInjuryGroupCount];
  return game.weather[field - kFirstWeather];
}
const std::string& GameText(const Game& game, size_t field) {
  return GameText(const_cast<Game&>(game), field);
}
static_assert(kScheduleFields.size() == 6 + 2 * kInjuryGroupCount + kWeatherCount + 2);

// Every field of the game into the table's record buffer.
void StoreGameFields(DbfTable& table, const Game& game) {
  for (size_t field = 0; field < kScheduleFields.size(); ++field)
    StoreText(table, kScheduleFields[field].name, GameText(game, field));
}

Game GameOfRecord(DbfTable& table, int32_t record) {
  Game game;
  game.record = record;
  for (size_t field = 0; field < kScheduleFields.size(); ++field)
    GameText(game, field) = FieldText(table, kScheduleFields[field].name);
  return game;
}

std::string& PickText(Pick& pick, size_t field) {
  std::string* texts[] = {&pick.week,     &pick.home,     &pick.visitor,    &pick.favorite,
                          &pick.spread,   &pick.over_under, &pick.ats_pick, &pick.ats_star,
                          &pick.total_pick, &pick.total_star};
  static_assert(std::size(texts) == kPickFields.size());
  return *texts[field];
}
const std::string& PickText(const Pick& pick, size_t field) {
  return PickText(const_cast<Pick&>(pick), field);
}

size_t DigitRoom(DbfTable& table, const char* field) {
  if (table.FieldIndex(field) == 0) return 0;
  const int length = table.FieldLengthByName(field);
  const int decimals = table.FieldDecimalsByName(field);
  const int room = decimals > 0 ? length - decimals - 1 : length;
  return static_cast<size_t>(std::max(room, 0));
}

// The digit room comes from the field descriptors; only the editor needs it.
enum class WithDigitRoom { No, Yes };

// The statistics marked in `replaced` into the table's record buffer; the others stay as stored.
void StoreReplacedStatistics(DbfTable& table, const TeamStatistics& team,
                             const std::array<bool, kStatisticCount>& replaced) {
  for (size_t k = 0; k < kStatisticCount; ++k)
    if (replaced[k]) StoreText(table, kStatisticFields[k], team.values[k]);
}

TeamStatistics StatisticsOfRecord(DbfTable& table, int32_t record, WithDigitRoom room) {
  TeamStatistics statistics;
  statistics.record = record;
  statistics.name = FieldText(table, kTeamNameField);
  for (size_t k = 0; k < kStatisticCount; ++k) {
    statistics.values[k] = FieldText(table, kStatisticFields[k]);
    if (room == WithDigitRoom::Yes) statistics.digit_room[k] = DigitRoom(table, kStatisticFields[k]);
  }
  statistics.flag = FieldText(table, kStatsFlagField);
  return statistics;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Games.

Game NewGame(const std::string& week_code, const std::string& home, const std::string& visitor) {
  Game game;
  for (size_t field = 0; field < kScheduleFields.size(); ++field) GameText(game, field) = "00";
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
  DbfTable table = Open(kScheduleFile);
  ForEachRecord(table, [&](int32_t n) {
    games.push_back(GameOfRecord(table, n));
    return true;
  });
  table.Close();
  return games;
}

std::vector<Game> ReadWeekGames(const std::string& week_code) {
  const size_t most = static_cast<size_t>(ReadLeague().MaxWeekGames());
  std::vector<Game> games;
  DbfTable table = Open(kScheduleFile);
  ForEachWeekRecord(table, week_code, [&](int32_t n) {
    games.push_back(GameOfRecord(table, n));
    return games.size() < most;
  });
  table.Close();
  return games;
}

std::optional<Game> ReadGame(int32_t record) {
  std::optional<Game> game;
  DbfTable table = Open(kScheduleFile);
  if (GoToExisting(table, record)) game = GameOfRecord(table, record);
  table.Close();
  return game;
}

std::optional<Game> FindGame(const std::string& week_code, const std::string& home,
                             const std::string& visitor) {
  std::optional<Game> game;
  DbfTable table = Open(kScheduleFile);
  ForEachWeekRecord(table, week_code, [&](int32_t n) {
    if (FieldText(table, kHomeField) == home && FieldText(table, kVisitorField) == visitor)
      game = GameOfRecord(table, n);
    return !game;
  });
  table.Close();
  return game;
}

void AppendGame(const Game& game) { AppendGames(kScheduleFile, std::span(&game, 1)); }

bool AppendGames(const std::string& file_name, std::span<const Game> games) {
  DbfTable table = Open(file_name);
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
  DbfTable table = Open(kScheduleFile);
  const bool exists = GoToExisting(table, game.record);
  if (exists) StoreGameFields(table, game);
  table.Close();
  return exists;
}

bool StoreGames(const std::string& file_name, std::span<const Game> games) {
  DbfTable table = Open(file_name);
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
  DbfTable table = Open(file_name);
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
  pick.week = game.week;
  pick.home = game.home;
  pick.visitor = game.visitor;
  pick.favorite = game.favorite;
  pick.spread = game.spread;
  pick.over_under = game.over_under;
  return pick;
}

std::vector<Pick> ReadPicks(const std::string& file_name, const std::string& week_code) {
  std::vector<Pick> picks;
  DbfTable table = Open(file_name);
  ForEachRecord(table, [&](int32_t n) {
    if (!week_code.empty() && FieldText(table, kWeekField) != week_code) return true;
    Pick pick;
    for (size_t field = 0; field < kPickFields.size(); ++field)
      PickText(pick, field) = FieldText(table, kPickFields[field].name);
    pick.record = n;
    picks.push_back(pick);
    return true;
  });
  table.Close();
  return picks;
}

void AppendPicks(const std::string& file_name, std::span<const Pick> picks) {
  DbfTable table = Open(file_name);
  for (const Pick& pick : picks) {
    table.BlankBuffer();
    for (size_t field = 0; field < kPickFields.size(); ++field)
      StoreText(table, kPickFields[field].name, PickText(pick, field));
    table.AppendRecord();
  }
  table.Close();
}

void ReplaceWeekPicks(const std::string& file_name, const std::string& week_code,
                      std::span<const Pick> picks) {
  RemoveWeek(file_name, week_code);
  AppendPicks(file_name, picks);
}

void StorePickChoices(const std::string& file_name, std::span<const Pick> picks) {
  // The pick fields follow the six fields of the game in kPickFields.
  constexpr size_t kFirstChoice = 6;
  DbfTable table = Open(file_name);
  for (const Pick& pick : picks) {
    if (!GoToExisting(table, pick.record)) continue;
    for (size_t field = kFirstChoice; field < kPickFields.size(); ++field)
      StoreText(table, kPickFields[field].name, PickText(pick, field));
  }
  table.Close();
}

// ---------------------------------------------------------------------------------------------
// Team statistics.

std::optional<TeamStatistics> ReadTeamStatistics(int32_t record) {
  std::optional<TeamStatistics> statistics;
  DbfTable table = Open(kTeamStatFile);
  if (GoToExisting(table, record))
    statistics = StatisticsOfRecord(table, record, WithDigitRoom::Yes);
  table.Close();
  return statistics;
}

TeamFlags TeamsDueForStatistics(const League& league) {
  TeamFlags due{};
  DbfTable table = Open(kTeamStatFile);
  for (int code = 1; code <= league.team_count; ++code) {
    due[code] = GoToExisting(table, code) && Trim(FieldText(table, kStatsFlagField)) == kFlagDue;
  }
  table.Close();
  return due;
}

std::array<bool, kTeamCount + 1> TeamsDueForStatistics() {
  const TeamFlags due = TeamsDueForStatistics(kLeague30);
  std::array<bool, kTeamCount + 1> first{};
  std::copy_n(due.begin(), first.size(), first.begin());
  return first;
}

std::vector<std::optional<TeamStatistics>> FindTeamStatistics(const TeamList& names,
                                                              std::span<const int> codes) {
  std::vector<int32_t> found(codes.size(), 0);
  const League league = LeagueOf(names);
  DbfTable table = Open(kTeamStatFile);
  ForEachRecord(table, [&](int32_t n) {
    const std::string name = FieldText(table, kTeamNameField);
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
  DbfTable table = Open(kTeamStatFile);
  ForEachRecord(table, [&](int32_t n) {
    const std::string name = FieldText(table, kTeamNameField);
    for (size_t i = 0; i < names.size(); ++i) {
      if (Trim(names[i]).empty() || name.find(names[i]) == std::string::npos) continue;
      result[i] = StatisticsOfRecord(table, n, WithDigitRoom::No);
    }
    return true;
  });
  table.Close();
  return result;
}

bool StoreTeamStatistics(const TeamStatistics& statistics,
                         const std::array<bool, kStatisticCount>& replaced) {
  DbfTable table = Open(kTeamStatFile);
  const bool exists = GoToExisting(table, statistics.record);
  if (exists) {
    StoreReplacedStatistics(table, statistics, replaced);
    StoreText(table, kStatsFlagField, kFlagUpdated);
  }
  table.Close();
  return exists;
}

bool StoreStatistics(const std::string& file_name, std::span<const TeamStatistics> teams,
                     const std::array<bool, kStatisticCount>& replaced) {
  DbfTable table = Open(file_name);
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
    StoreText(table, kStatsFlagField, kFlagUpdated);
  }
  return CommitAndClose(table) && stored;
}

void AppendTeamStatistics(const TeamStatistics& statistics) {
  DbfTable table = Open(kTeamStatFile);
  table.BlankBuffer();
  StoreText(table, kTeamNameField, statistics.name);
  for (size_t k = 0; k < kStatisticCount; ++k)
    if (!statistics.values[k].empty()) StoreText(table, kStatisticFields[k], statistics.values[k]);
  StoreText(table, kStatsFlagField, statistics.flag);
  table.AppendRecord();
  table.Close();
}

void RestoreStatisticsFlags() {
  const int team_count = ReadLeague().team_count;
  DbfTable table = Open(kTeamStatFile);
  for (int32_t record = 1; record <= team_count && GoToExisting(table, record); ++record)
    StoreText(table, kStatsFlagField, kFlagDue);
  table.Close();
}

}  // namespace season
