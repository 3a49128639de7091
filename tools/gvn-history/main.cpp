// gvn-history: makes bonus's table of past games.
//
//   gvn-history CSV OUTPUT     every game of 1966-1995 in CSV, written to OUTPUT (search.dbf)
//   gvn-history --empty OUTPUT the table with its fields and no games
//
// Nothing is written when the CSV is missing or has a line that cannot be taken; the message
// names the file and the line. Exit status 0 when the table was written, 1 otherwise, 2 for a
// wrong command line.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/gvn-history/history_import.h"

namespace {

int Usage() {
  std::cerr << "usage: gvn-history CSV OUTPUT\n"
               "       gvn-history --empty OUTPUT\n";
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

int Write(const std::string& output, const std::vector<history::PastGame>& games) {
  if (const std::string problem = history::WriteSearchTable(output, games); !problem.empty()) {
    std::cerr << "gvn-history: " << problem << "; nothing was written\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const std::string_view input = argv[1];
  const std::string output = argv[2];
  if (input == "--empty") return Write(output, {});
  if (input.starts_with("--")) return Usage();

  std::string text;
  if (!ReadFile(argv[1], text)) {
    std::cerr << "gvn-history: cannot read " << input << "; nothing was written\n";
    return 1;
  }
  const history::PastGames past = history::ReadPastGames(text);
  if (!past.error.empty()) {
    std::cerr << "gvn-history: " << input << ", " << past.error << "; nothing was written\n";
    return 1;
  }
  const int status = Write(output, past.games);
  if (status == 0) {
    std::cout << "gvn-history: " << past.games.size() << " games of " << history::kFirstSeason << "-"
              << history::kLastSeason << " written to " << output << "\n";
  }
  return status;
}
