/*
 * Builds a season's files from plain test data and reads tables back as maps of field name to
 * text. The game and pick writers turn each struct into a Record and hand it to one shared append
 * step, which fills the fields in the order of the season's field list. Those two add to a table
 * that is already there, while the team statistics table is created on each call. The text files
 * are put together as lists of lines and written in one go. Names are relative, so the current
 * directory has to be the test's own. Write errors show up as non-fatal test failures.
 */
#include "tests/support/season_files.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <span>
#include <stdexcept>

#include "platform/files.h"
#include "season/codes.h"
#include "season/tables.h"
#include "season/text_file.h"
#include "season/users.h"
#include "storage/dbf_table.h"

namespace gvn_test {

// Both the writers and the reader pass field names through here, so a Record compares equal
// whatever case the table uses.
std::string RecordKey(std::string_view field_name) {
  std::string key(field_name);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

namespace {

// A table that exists is left as it is, so a second call adds after the records of the first.
void CreateWhenMissing(const std::string& table, std::span<const season::FieldSpec> fields) {
  if (!std::filesystem::exists(platform::ResolveExistingName(table))) season::CreateSeasonTable(table, fields);
}

// Sets every field of the list from `values` (by lower-case name), or else to `fallback`, and
// appends the record; a value for a field the list lacks is a mistake in the test.
void AppendRecord(storage::DbfTable& table, std::span<const season::FieldSpec> fields, const Record& values,
                  const std::string& fallback) {
  // Clears what the previous record left in the buffer before the fields are set.
  table.BlankBuffer();
  for (const season::FieldSpec& field : fields) {
    const auto given = values.find(RecordKey(field.name));
    table.SetFieldByName(field.name, given != values.end() ? given->second : fallback);
  }
  // The loop above looks up only names from the list, so a misspelt key would pass unnoticed
  // without this check. It runs before the append, so the bad record is not added, though records
  // appended earlier in the same call are.
  for (const auto& [name, value] : values) {
    if (table.FieldIndex(name) == 0) throw std::invalid_argument("no field " + name + " in " + table.TableFileName());
  }
  table.AppendRecord();
}

}  // namespace

std::vector<Record> ReadRecords(const std::string& table_name) {
  std::vector<Record> records;
  storage::DbfTable table = storage::Open(table_name);
  // Records and fields are both numbered from 1, hence the inclusive upper bounds.
  for (int32_t n = 1; n <= table.RecordCount(); ++n) {
    table.GoToRecord(n);
    Record record;
    for (int f = 1; f <= table.FieldCount(); ++f) record[RecordKey(table.FieldName(f))] = table.GetField(f);
    records.push_back(record);
  }
  table.Close();
  return records;
}

void WriteFootballDat(const std::vector<std::string>& teams) {
  std::vector<std::string> lines{"Gridvane season file"};
  for (const char* field : season::kStatisticFields) lines.push_back(std::string(field) + ":");
  lines.insert(lines.end(), teams.begin(), teams.end());
  EXPECT_TRUE(season::WriteTextLines(season::kFootballFile, lines));
}

void WriteTeamStat(const std::vector<std::string>& teams, const TeamStatOptions& options) {
  std::vector<season::FieldSpec> fields{{season::kTeamNameField, 'C', static_cast<uint8_t>(options.name_width), 0}};
  for (const char* name : season::kStatisticFields) {
    // A width given under the statistic's exact field name wins over the common one. With
    // {"pass___yds", 3} that field is 3 wide and the others keep statistic_width.
    const auto width = options.widths.find(name);
    fields.push_back({name, options.statistic_type,
                      static_cast<uint8_t>(width != options.widths.end() ? width->second : options.statistic_width), 0});
  }
  fields.push_back({season::kStatsFlagField, 'C', 1, 0});
  season::CreateSeasonTable(season::kTeamStatFile, fields);
  storage::DbfTable table = storage::Open(season::kTeamStatFile);
  for (size_t i = 0; i < teams.size(); ++i) {
    // Team codes start at 1, so teams[0] becomes record 1 with code 1.
    const int code = static_cast<int>(i) + 1;
    table.BlankBuffer();
    table.SetFieldByName(season::kTeamNameField, teams[i]);
    // An empty std::function would throw when called, so without one the statistics keep the
    // blanks from BlankBuffer.
    if (options.value) {
      for (int k = 0; k < season::kStatisticCount; ++k) {
        table.SetFieldByName(season::kStatisticFields[static_cast<size_t>(k)], options.value(code, k));
      }
    }
    table.SetFieldByName(season::kStatsFlagField, "F");
    table.AppendRecord();
  }
  // EXPECT does not leave the function, so the table is closed even after an error.
  EXPECT_EQ(table.TakeError(), 0) << season::kTeamStatFile;
  table.Close();
}

void AddGames(const std::vector<Game>& games) {
  CreateWhenMissing(season::kScheduleFile, season::kScheduleFields);
  storage::DbfTable table = storage::Open(season::kScheduleFile);
  for (const Game& game : games) {
    Record values{{"week", game.week},
                  {"home", season::TwoDigitCode(game.home)},
                  {"visitor", season::TwoDigitCode(game.visitor)},
                  {"favorite", season::TwoDigitCode(game.favorite.value_or(game.home))},
                  {"spread", game.spread},
                  {"ov_un", game.total},
                  {"hmsc", game.home_score},
                  {"vssc", game.visitor_score}};
    // Runs after the defaults so that a further field can also override one of them, and in any
    // letter case.
    for (const auto& [name, value] : game.fields) values[RecordKey(name)] = value;
    AppendRecord(table, season::kScheduleFields, values, "00");
  }
  EXPECT_EQ(table.TakeError(), 0) << season::kScheduleFile;
  table.Close();
}

void AddPicks(const std::string& table_name, const std::vector<Pick>& picks) {
  CreateWhenMissing(table_name, season::kPickFields);
  storage::DbfTable table = storage::Open(table_name);
  for (const Pick& pick : picks) {
    const Record values{{"week", pick.week},
                        {"home", season::TwoDigitCode(pick.home)},
                        {"visitor", season::TwoDigitCode(pick.visitor)},
                        {"favorite", season::TwoDigitCode(pick.favorite.value_or(pick.home))},
                        {"spread", pick.spread},
                        {"ov_un", pick.total},
                        {"pick_ats", season::TwoDigitCode(pick.pick_ats)},
                        {"star_ats", pick.star_ats},
                        {"pick_o_u", pick.pick_o_u},
                        {"star_o_u", pick.star_o_u}};
    AppendRecord(table, season::kPickFields, values, "");
  }
  EXPECT_EQ(table.TakeError(), 0) << table_name;
  table.Close();
}

void WriteUserList(const std::vector<User>& users) {
  std::vector<std::string> lines{season::kUserFirstLine};
  for (const User& user : users) lines.push_back(user.key + user.name);
  EXPECT_TRUE(season::WriteTextLines(season::kUserFile, lines));
}

}  // namespace gvn_test
