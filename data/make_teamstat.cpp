// Writes the shipped teamstat.dbf with the project's own table engine: one record per team of
// football.dat's league (30 or 32) in team code order, the team's full name, the 25 statistics
// at 0 and every team due ("F").
//   gvn_make_teamstat FOOTBALL_DAT OUTPUT_DBF
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "season/codes.h"
#include "season/tables.h"
#include "storage/dbf_table.h"

namespace {

constexpr uint8_t kNameWidth = 21;
constexpr uint8_t kStatisticWidth = 6;  // a season's passing yards need 4 digits; room to spare

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FOOTBALL_DAT OUTPUT_DBF\n", argv[0]);
    return 2;
  }
  const season::TeamList teams = season::ReadTeamList(argv[1]);
  const int team_count = season::LeagueOf(teams).team_count;
  for (int code = 1; code <= team_count; ++code) {
    if (teams[code].empty() || teams[code].size() > kNameWidth) {
      std::fprintf(stderr, "%s: team %d has no usable name\n", argv[1], code);
      return 1;
    }
  }

  const std::string output = argv[2];
  std::error_code ignored;
  std::filesystem::remove(output, ignored);

  std::vector<season::FieldSpec> fields;
  fields.push_back({season::kTeamNameField, 'C', kNameWidth, 0});
  for (const char* name : season::kStatisticFields) fields.push_back({name, 'N', kStatisticWidth, 0});
  fields.push_back({season::kStatsFlagField, 'C', 1, 0});
  if (!season::CreateSeasonTable(output, fields)) {
    std::fprintf(stderr, "%s: the table could not be made\n", output.c_str());
    return 1;
  }

  storage::DbfTable table = storage::Open(output);
  for (int code = 1; code <= team_count; ++code) {
    table.BlankBuffer();
    table.SetFieldByName(season::kTeamNameField, teams[code]);
    for (const char* name : season::kStatisticFields) table.SetFieldByName(name, "0");
    table.SetFieldByName(season::kStatsFlagField, "F");
    table.AppendRecord();
  }
  const uint8_t error = table.TakeError();
  const int32_t count = table.RecordCount();
  table.Close();
  if (error != storage::kDbfOk || count != team_count) {
    std::fprintf(stderr, "%s: table engine error %d after %d records\n", output.c_str(), error, count);
    return 1;
  }
  return 0;
}
