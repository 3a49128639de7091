// Any bytes as the game data CSV of the history importer. The reader gives records or an error,
// never both, and its record-at-a-time form sees the same records; the importer gives games or
// an error, and every game it gives fits bonus's table: a season of the years asked for, two
// team codes of the league (30 or 32), scores of two digits, a two-digit week, and a spread on one side at most.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_check.h"
#include "tools/gamedata/csv_reader.h"
#include "tools/gvn-history/history_import.h"

namespace {

void CheckGames(std::string_view text, int first_season, int last_season,
                const season::League& league = season::kLeague30) {
  const history::PastGames past = history::ReadPastGames(text, first_season, last_season, league);
  GVN_FUZZ_CHECK(past.error.empty() || past.games.empty());
  for (const history::PastGame& game : past.games) {
    GVN_FUZZ_CHECK(game.season >= first_season && game.season <= last_season);
    GVN_FUZZ_CHECK(game.week >= 1 && game.week <= 99);
    GVN_FUZZ_CHECK(league.IsTeamCode(game.home) && league.IsTeamCode(game.visitor));
    GVN_FUZZ_CHECK(game.home_score >= 0 && game.home_score <= 99);
    GVN_FUZZ_CHECK(game.visitor_score >= 0 && game.visitor_score <= 99);
    GVN_FUZZ_CHECK(game.home_spread >= 0 && game.visitor_spread >= 0);
    GVN_FUZZ_CHECK(game.home_spread == 0 || game.visitor_spread == 0);
    GVN_FUZZ_CHECK(game.line >= 2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const gamedata::CsvText csv = gamedata::ReadCsv(text);
  GVN_FUZZ_CHECK(csv.error.empty() || (csv.records.empty() && csv.error_line >= 1));
  int line = 0;
  for (const gamedata::CsvRecord& record : csv.records) {
    GVN_FUZZ_CHECK(record.line > line);
    GVN_FUZZ_CHECK(!record.fields.empty());
    for (const std::string& field : record.fields) GVN_FUZZ_CHECK(field.find('\0') == std::string::npos);
    line = record.line;
  }

  std::vector<gamedata::CsvRecord> visited;
  const gamedata::CsvText visit = gamedata::VisitCsv(text, [&](int at, std::span<const std::string_view> fields) {
    visited.push_back({at, std::vector<std::string>(fields.begin(), fields.end())});
  });
  GVN_FUZZ_CHECK(visit.error == csv.error && visit.error_line == csv.error_line);
  if (csv.error.empty()) {
    GVN_FUZZ_CHECK(visited.size() == csv.records.size());
    for (size_t i = 0; i < visited.size(); ++i) {
      GVN_FUZZ_CHECK(visited[i].line == csv.records[i].line && visited[i].fields == csv.records[i].fields);
    }
  }

  CheckGames(text, history::kFirstSeason, history::kLastSeason);
  CheckGames(text, history::kFirstSeason, history::kLastNamedSeason);
  CheckGames(text, history::kFirstSeason, history::kLastNamedSeason32, season::kLeague32);
  return 0;
}
