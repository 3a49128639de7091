#include "season_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "season/codes.h"
#include "season/tables.h"
#include "storage/dbf_table.h"

namespace hcptest {

const std::array<TeamInfo, 30> kTeams{{
    {"Buffalo Bills", "BUF"},         {"Cincinnati Bengals", "CIN"},   {"Cleveland Browns", "CLE"},
    {"Denver Broncos", "DEN"},        {"Houston Oilers", "TEN"},       {"Indianapolis Colts", "IND"},
    {"Jacksonville Jaguars", "JAX"},  {"Kansas City Chiefs", "KC"},    {"Miami Dolphins", "MIA"},
    {"New England Patriots", "NE"},   {"New York Jets", "NYJ"},        {"Oakland Raiders", "LVR"},
    {"Pittsburgh Steelers", "PIT"},   {"San Diego Chargers", "LAC"},   {"Seattle Seahawks", "SEA"},
    {"Arizona Cardinals", "ARI"},     {"Atlanta Falcons", "ATL"},      {"Carolina Panthers", "CAR"},
    {"Chicago Bears", "CHI"},         {"Dallas Cowboys", "DAL"},       {"Detroit Lions", "DET"},
    {"Green Bay Packers", "GB"},      {"Minnesota Vikings", "MIN"},    {"New Orleans Saints", "NO"},
    {"New York Giants", "NYG"},       {"Philadelphia Eagles", "PHI"},  {"St. Louis Rams", "LAR"},
    {"San Francisco 49ers", "SF"},    {"Tampa Bay Buccaneers", "TB"},  {"Washington Redskins", "WAS"},
}};

int CodeOfName(const std::string& name) {
  for (size_t i = 0; i < kTeams.size(); ++i)
    if (name == kTeams[i].name) return static_cast<int>(i + 1);
  return 0;
}
int CodeOfAbbreviation(const std::string& abbreviation) {
  for (size_t i = 0; i < kTeams.size(); ++i)
    if (abbreviation == kTeams[i].abbreviation) return static_cast<int>(i + 1);
  return 0;
}

SeasonDir::SeasonDir(const std::string& name) : previous_(std::filesystem::current_path()) {
  const char* work = std::getenv("GVN_TEST_WORK");
  std::filesystem::path base = work ? work : std::filesystem::temp_directory_path() / "gvn-handicap";
  path_ = base / name;
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
  std::filesystem::current_path(path_);
}

SeasonDir::~SeasonDir() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void WriteFootballDat() {
  std::ofstream out(season::kFootballFile, std::ios::binary);
  out << "Gridvane season file\r\n";
  for (const char* field : season::kStatisticFields) out << field << ":\r\n";
  for (const TeamInfo& team : kTeams) out << team.name << "\r\n";
}

void CreateTeamStat(int name_width, char stat_type, int stat_width) {
  std::vector<season::FieldSpec> fields;
  fields.push_back({season::kTeamNameField, 'C', static_cast<uint8_t>(name_width), 0});
  for (const char* field : season::kStatisticFields) fields.push_back({field, stat_type, static_cast<uint8_t>(stat_width), 0});
  fields.push_back({season::kStatsFlagField, 'C', 1, 0});
  season::CreateSeasonTable(season::kTeamStatFile, fields);
  DbfTable table = Open(season::kTeamStatFile);
  for (const TeamInfo& team : kTeams) {
    table.BlankBuffer();
    table.SetFieldByName(season::kTeamNameField, team.name);
    table.SetFieldByName(season::kStatsFlagField, "F");
    table.AppendRecord();
  }
  table.Close();
}

void SetStats(int record, const handicap::TeamStats& s) {
  DbfTable table = Open(season::kTeamStatFile);
  table.GoToRecord(record);
  // Right-justified to the field's width, as a number is stored, so that character fields of
  // statistics read back as the same whole numbers.
  auto put = [&](const char* field, double value) {
    std::string text = std::to_string(static_cast<long>(value));
    const size_t width = table.FieldLengthByName(field);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    table.SetFieldByName(field, text);
  };
  put("game__play", s.games_played);
  put("pass__comp", s.completions);
  put("pass___yds", s.passing_yards);
  put("pass___tds", s.passing_tds);
  put("pass___int", s.interceptions);
  put("run___atts", s.rush_attempts);
  put("run____yds", s.rushing_yards);
  put("run____tds", s.rushing_tds);
  put("fumbles___", s.fumbles);
  put("fieldgoals", s.field_goals);
  put("point_made", s.points_made);
  put("df_run_rnk", s.run_defence_rank);
  put("df_pss_rnk", s.pass_defence_rank);
  table.SetFieldByName(season::kStatsFlagField, "T");
  EXPECT_EQ(table.TakeError(), 0) << "statistics of record " << record;
  table.Close();
}

void SetTeamName(int record, const std::string& name) {
  DbfTable table = Open(season::kTeamStatFile);
  table.GoToRecord(record);
  table.SetFieldByName(season::kTeamNameField, name);
  table.Close();
}

void SetStatText(int record, const std::string& field, const std::string& text) {
  DbfTable table = Open(season::kTeamStatFile);
  table.GoToRecord(record);
  table.SetFieldByName(field, text);
  EXPECT_EQ(table.GetFieldByName(field), text) << field;
  table.Close();
}

void CreateSchedule() { season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields); }
void CreateCompPicks() { season::CreateSeasonTable(season::kCompPicksFile, season::kPickFields); }

void CreateSeasonFiles() {
  WriteFootballDat();
  CreateTeamStat();
  CreateSchedule();
  CreateCompPicks();
}

static std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

void AddGame(const std::map<std::string, std::string>& fields) {
  DbfTable table = Open(season::kScheduleFile);
  table.BlankBuffer();
  for (const season::FieldSpec& spec : season::kScheduleFields) {
    const std::string name = Lower(spec.name);
    auto given = fields.find(name);
    std::string value = spec.length == 4 ? "00.0" : "00";
    if (given != fields.end()) value = given->second;
    table.SetFieldByName(name, value);
  }
  for (const auto& [name, value] : fields) {
    if (table.FieldIndex(name) == 0) throw std::invalid_argument("no schedule field " + name);
  }
  table.AppendRecord();
  EXPECT_EQ(table.TakeError(), 0);
  table.Close();
}

std::vector<std::map<std::string, std::string>> ReadRecords(const std::string& file_name) {
  std::vector<std::map<std::string, std::string>> records;
  DbfTable table = Open(file_name);
  for (int32_t n = 1; n <= table.RecordCount(); ++n) {
    table.GoToRecord(n);
    std::map<std::string, std::string> record;
    for (int f = 1; f <= table.FieldCount(); ++f) record[Lower(table.FieldName(f))] = table.GetField(f);
    records.push_back(record);
  }
  table.Close();
  return records;
}

handicap::TeamStats PointsOnlyStats(int points_per_game) {
  handicap::TeamStats s;
  s.games_played = 4;
  s.completions = 40;
  s.interceptions = 40;   // completions minus interceptions per game is 0: no passing points
  s.passing_yards = 400;
  s.rush_attempts = 40;
  s.fumbles = 40;         // likewise no rushing points
  s.rushing_yards = 160;
  s.points_made = 4.0 * points_per_game;
  s.run_defence_rank = 7;  // neutral: ranks 6-9 change nothing
  s.pass_defence_rank = 8;
  return s;
}

int VisitorRawPoints(int final_points) {
  for (int raw = 0; raw < 200; ++raw) {
    if (std::lround(raw * 9 / 10.0) == final_points) return raw;
  }
  throw std::invalid_argument("no raw points for " + std::to_string(final_points));
}

}  // namespace hcptest
