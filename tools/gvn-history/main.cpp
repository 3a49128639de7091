// gvn-history: makes bonus's table of past games, and past seasons' schedules.
//
//   gvn-history CSV OUTPUT                every game of 1966-1995 in CSV, written to OUTPUT
//                                         (search.dbf)
//   gvn-history --empty OUTPUT            the table with its fields and no games
//   gvn-history --season YEAR CSV OUTPUT  the games of one season (1966-1996) as a schedule in
//                                         the layout of schedule.dbf
//
// With --league 32 first, the teams are those of the 32-team list: the history is 1966-2024 and
// a season may be any of 1966-2025.
//
// Nothing is written when the CSV is missing or has a line that cannot be taken; the message
// names the file and the line. Exit status 0 when the table was written, 1 otherwise, 2 for a
// wrong command line.
#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/gvn-history/history_import.h"

namespace {

int Usage() {
  std::cerr << "usage: gvn-history [--league 30|32] CSV OUTPUT\n"
               "       gvn-history --empty OUTPUT\n"
               "       gvn-history [--league 30|32] --season YEAR CSV OUTPUT\n";
  return 2;
}

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  text = buffer.str();
  return true;
}

using Writer = std::string (*)(const std::string&, const std::vector<history::PastGame>&);

int Write(Writer writer, const std::string& output, const std::vector<history::PastGame>& games) {
  if (const std::string problem = writer(output, games); !problem.empty()) {
    std::cerr << "gvn-history: " << problem << "; nothing was written\n";
    return 1;
  }
  return 0;
}

// Reads the seasons first-last of the CSV and writes them with `writer`.
int Import(const std::string& input, const std::string& output, int first, int last, Writer writer,
           const season::League& league) {
  std::string text;
  if (!ReadFile(input, text)) {
    std::cerr << "gvn-history: cannot read " << input << "; nothing was written\n";
    return 1;
  }
  const history::PastGames past = history::ReadPastGames(text, first, last, league);
  if (!past.error.empty()) {
    std::cerr << "gvn-history: " << input << ", " << past.error << "; nothing was written\n";
    return 1;
  }
  const int status = Write(writer, output, past.games);
  if (status == 0) {
    std::cout << "gvn-history: " << past.games.size() << " games of " << first;
    if (last != first) std::cout << "-" << last;
    std::cout << " written to " << output << "\n";
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  season::League league = season::kLeague30;
  if (argc >= 3 && std::string_view(argv[1]) == "--league") {
    const std::string_view size = argv[2];
    if (size == "32") {
      league = season::kLeague32;
    } else if (size != "30") {
      std::cerr << "gvn-history: the league has 30 or 32 teams, not \"" << size << "\"\n";
      return 2;
    }
    argv[2] = argv[0];
    argv += 2;
    argc -= 2;
  }
  const int last_named = history::LastNamedSeason(league);
  if (argc == 5 && std::string_view(argv[1]) == "--season") {
    const std::string_view year = argv[2];
    int season = 0;
    const auto [end, error] = std::from_chars(year.data(), year.data() + year.size(), season);
    if (error != std::errc() || end != year.data() + year.size() || season < history::kFirstSeason ||
        season > last_named) {
      std::cerr << "gvn-history: the season must be a year from " << history::kFirstSeason << " to "
                << last_named << ", not \"" << year << "\"\n";
      return 2;
    }
    return Import(argv[3], argv[4], season, season, history::WriteScheduleTable, league);
  }
  if (argc != 3) return Usage();
  const std::string_view input = argv[1];
  const std::string output = argv[2];
  if (input == "--empty") return Write(history::WriteSearchTable, output, {});
  if (input.starts_with("--")) return Usage();
  return Import(argv[1], output, history::kFirstSeason, history::LastHistorySeason(league),
                history::WriteSearchTable, league);
}
