// gvn-history: makes bonus's table of past games, and past seasons' schedules.
//
//   gvn-history CSV OUTPUT                every game of 1966-1995 in CSV, written to OUTPUT
//                                         (search.dbf)
//   gvn-history --empty OUTPUT            the table with its fields and no games
//   gvn-history --season YEAR CSV OUTPUT  the games of one season (1966-1996) as a schedule in
//                                         the layout of schedule.dbf
//
// With --league 32 the teams are those of the 32-team list: the history is 1966-2024 and a
// season may be any of 1966-2025.
//
// Nothing is written when the CSV is missing or has a line that cannot be taken; the message
// names the file and the line. Exit status 0 when the table was written, 1 otherwise, 2 for a
// wrong command line.
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/command_line.h"
#include "tools/gvn-history/history_import.h"

namespace {

constexpr const char* kUsage =
    "usage: gvn-history [--league 30|32] CSV OUTPUT\n"
    "       gvn-history --empty OUTPUT\n"
    "       gvn-history [--league 30|32] --season YEAR CSV OUTPUT";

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

// The league the arguments ask for ("--league 32" or "--league=32"), looked at before the command
// line is parsed, since the seasons --season takes depend on it; --league itself is checked by
// the parse.
season::League RequestedLeague(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    std::string_view value;
    if (argument == "--league" && i + 1 < argc) value = argv[i + 1];
    if (argument.starts_with("--league=")) value = argument.substr(std::string_view("--league=").size());
    while (value.size() > 1 && value.front() == '0') value.remove_prefix(1);
    if (value == "32") return season::kLeague32;
  }
  return season::kLeague30;
}

}  // namespace

int main(int argc, char** argv) {
  tools::CommandLine line("gvn-history", "Makes bonus's table of past games, or a past season's schedule.", kUsage);
  bool empty = false;
  int season = 0;
  int teams = season::kTeamCount;
  std::vector<std::string> files;
  line.app().add_flag("--empty", empty, "Write the table with its fields and no games");
  const CLI::Option* one_season = line.AddWholeNumber("--season", season, history::kFirstSeason,
                                                      history::LastNamedSeason(RequestedLeague(argc, argv)),
                                                      "One season's games as a schedule, in the layout of schedule.dbf")
                                      ->type_name("YEAR");
  line.AddWholeNumber("--league", teams, season::kTeamCount, season::kMaxTeamCount,
                      "The teams' codes of the 30-team list (1966-1995, seasons to 1996) or the 32-team one (1966-2024, seasons to 2025)")
      ->type_name("30|32");
  line.app().add_option("CSV OUTPUT", files, "The game data file and the table to write")->type_name("")->expected(1, 2);
  if (const std::optional<int> status = line.Parse(argc, argv)) return *status;

  if (empty) {
    if (*one_season) return line.Wrong("--empty takes no --season");
    if (files.size() != 1) return line.Wrong("--empty takes the OUTPUT only");
    return Write(history::WriteSearchTable, files[0], {});
  }
  if (teams != season::kTeamCount && teams != season::kMaxTeamCount) return line.Wrong("the league has 30 or 32 teams");
  const season::League league = teams == season::kMaxTeamCount ? season::kLeague32 : season::kLeague30;
  if (files.size() != 2) return line.Wrong("expected CSV and OUTPUT");
  if (*one_season) return Import(files[0], files[1], season, season, history::WriteScheduleTable, league);
  return Import(files[0], files[1], history::kFirstSeason, history::LastHistorySeason(league), history::WriteSearchTable,
                league);
}
