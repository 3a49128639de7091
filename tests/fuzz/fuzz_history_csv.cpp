// Any bytes as the history importer's CSV. The reader gives records or an error, never both; the
// importer gives games or an error, and every game it gives fits bonus's table: a season of the
// imported years, two team codes, scores of two digits, a two-digit week, and a spread on one
// side at most.
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_check.h"
#include "tools/gvn-history/csv_reader.h"
#include "tools/gvn-history/history_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const history::CsvText csv = history::ReadCsv(text);
  GVN_FUZZ_CHECK(csv.error.empty() || (csv.records.empty() && csv.error_line >= 1));
  int line = 0;
  for (const history::CsvRecord& record : csv.records) {
    GVN_FUZZ_CHECK(record.line > line);
    GVN_FUZZ_CHECK(!record.fields.empty());
    for (const std::string& field : record.fields) GVN_FUZZ_CHECK(field.find('\0') == std::string::npos);
    line = record.line;
  }

  const history::PastGames past = history::ReadPastGames(text);
  GVN_FUZZ_CHECK(past.error.empty() || past.games.empty());
  GVN_FUZZ_CHECK(!past.error.empty() || !csv.records.empty());
  for (const history::PastGame& game : past.games) {
    GVN_FUZZ_CHECK(game.season >= history::kFirstSeason && game.season <= history::kLastSeason);
    GVN_FUZZ_CHECK(game.week >= 1 && game.week <= 99);
    GVN_FUZZ_CHECK(game.home >= 1 && game.home <= 30 && game.visitor >= 1 && game.visitor <= 30);
    GVN_FUZZ_CHECK(game.home_score >= 0 && game.home_score <= 99);
    GVN_FUZZ_CHECK(game.visitor_score >= 0 && game.visitor_score <= 99);
    GVN_FUZZ_CHECK(game.home_spread >= 0 && game.visitor_spread >= 0);
    GVN_FUZZ_CHECK(game.home_spread == 0 || game.visitor_spread == 0);
    GVN_FUZZ_CHECK(game.line >= 2);
  }
  return 0;
}
