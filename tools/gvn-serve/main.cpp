// gvn-serve: the members' web server beside the programs, on one season directory.
//
//   gvn-serve [--dir DIR] [--listen HOST:PORT]          serve (127.0.0.1:8135 by default)
//   gvn-serve --links [--dir DIR] [--base URL]          print every member's private link
//   gvn-serve --new-link KEY [--dir DIR] [--base URL]   replace one member's link
//   gvn-serve --open-week NN [--deadline "YYYY-MM-DD HH:MM"] [--dir DIR]
//   gvn-serve --formats LIST [--dir DIR]                the pool formats the season plays
//
// Exit status 0 on success (and after Ctrl+C or SIGTERM), 1 when the season directory or a side
// file could not be used, 2 for a wrong command line.
#include <pthread.h>
#include <signal.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "season/format_tables.h"
#include "season/tables.h"
#include "season/users.h"
#include "storage/directory_lock.h"
#include "tools/common/command_line.h"
#include "tools/gvn-serve/server.h"
#include "tools/gvn-serve/side_files.h"

namespace {

namespace fs = std::filesystem;
using namespace gvn_serve;

constexpr const char* kUsage =
    "usage: gvn-serve [--dir DIR] [--listen HOST:PORT]\n"
    "       gvn-serve --links [--dir DIR] [--base URL]\n"
    "       gvn-serve --new-link KEY [--dir DIR] [--base URL]\n"
    "       gvn-serve --open-week NN [--deadline \"YYYY-MM-DD HH:MM\"] [--dir DIR]\n"
    "       gvn-serve --formats ats,straight,confidence,survivor,tiebreak [--dir DIR]";

struct Command {
  std::string dir, listen = "127.0.0.1:8135", base = "http://127.0.0.1:8135";
  bool links = false;
  std::string new_link, open_week, deadline, format_list;
  bool has_deadline = false;
  std::optional<season::FormatSet> formats;
};

// The options read into the command; what CLI11 cannot check alone (the week's and the
// deadline's forms, which options go together) is said by `problem`.
void AddOptions(tools::CommandLine& line, Command& command) {
  CLI::App& app = line.app();
  app.add_option("--dir", command.dir, "The season directory (the current one without it)")->type_name("DIR");
  app.add_option("--listen", command.listen, "Where to serve (127.0.0.1:8135 without it)")->type_name("HOST:PORT");
  app.add_flag("--links", command.links, "Print every member's private link");
  app.add_option("--new-link", command.new_link, "Replace one member's link")->type_name("KEY");
  app.add_option("--base", command.base, "The links' start (http://127.0.0.1:8135 without it)")->type_name("URL");
  app.add_option("--open-week", command.open_week, "Open a week for picks: 1 to 30 or P1 to P9")->type_name("NN");
  app.add_option("--deadline", command.deadline, "With --open-week: when its picks close, local time")
      ->type_name("\"YYYY-MM-DD HH:MM\"");
  app.add_option("--formats", command.format_list, "The pool formats the season plays")->type_name("LIST");
}

// What is wrong with the options read, or nothing.
std::string Problem(Command& command, const CLI::App& app) {
  while (command.base.ends_with("/")) command.base.pop_back();
  command.has_deadline = app.count("--deadline") > 0;
  if (app.count("--new-link") && !season::IsFileKey(command.new_link))
    return "--new-link needs a member key (8 letters A to Y)";
  if (app.count("--open-week")) {
    command.open_week = WeekCodeOf(command.open_week);
    if (command.open_week.empty()) return "--open-week needs a week from 1 to 30 or P1 to P9";
  }
  if (app.count("--formats")) {
    std::string wrong;
    command.formats = season::ParseFormatList(command.format_list, wrong);
    if (!command.formats) return "--formats: " + wrong;
  }
  if (command.has_deadline && !ParseDeadline(command.deadline))
    return "--deadline needs a local time \"YYYY-MM-DD HH:MM\"";
  if (command.has_deadline && command.open_week.empty()) return "--deadline goes with --open-week";
  const int modes = command.links + !command.new_link.empty() + !command.open_week.empty() + command.formats.has_value();
  if (modes > 1) return "--links, --new-link, --open-week and --formats are separate commands";
  return {};
}

void PrintLink(const Command& command, const season::User& user, const std::string& token) {
  std::cout << user.file_key << "  " << user.name << "  " << command.base << "/m/" << token << "\n";
}

int Links(const Command& command) {
  // The links file is read, changed and written back as one step for the other programs.
  const storage::DirectoryHold hold = storage::DirectoryHold::Wait(".");
  const std::vector<season::User> users = season::ReadUsers();
  const Tokens before = ReadTokens();
  std::optional<Tokens> tokens = TokensForUsers(before, users);
  if (!tokens) {
    std::cerr << "gvn-serve: the system's random generator failed; no link was made\n";
    return 1;
  }
  if (!command.new_link.empty()) {
    if (!tokens->contains(command.new_link)) {
      std::cerr << "gvn-serve: no member of the user list has the key " << command.new_link << "\n";
      return 1;
    }
    const std::optional<std::string> token = NewToken();
    if (!token) {
      std::cerr << "gvn-serve: the system's random generator failed; no link was made\n";
      return 1;
    }
    (*tokens)[command.new_link] = *token;
  }
  if (*tokens != before && !WriteTokens(*tokens)) {
    std::cerr << "gvn-serve: cannot write " << kLinksFile << "; the links are as they were\n";
    return 1;
  }
  for (const season::User& user : users) {
    if (!tokens->contains(user.file_key)) continue;
    if (command.new_link.empty() || user.file_key == command.new_link) PrintLink(command, user, tokens->at(user.file_key));
  }
  if (users.empty()) std::cout << "The user list has no members.\n";
  return 0;
}

int OpenWeekCommand(const Command& command) {
  OpenWeek week{.week_code = command.open_week, .deadline = ParseDeadline(command.deadline),
                .deadline_text = command.has_deadline ? command.deadline : ""};
  if (!WriteOpenWeek(week)) {
    std::cerr << "gvn-serve: cannot write " << kOpenWeekFile << "; the open week is as it was\n";
    return 1;
  }
  std::cout << "Week " << week.week_code << " is open"
            << (week.deadline_text.empty() ? " until its first score" : " until " + week.deadline_text) << ".\n";
  return 0;
}

int FormatsCommand(const Command& command) {
  if (!season::WriteSeasonFormats(*command.formats)) {
    std::cerr << "gvn-serve: cannot write " << season::kFormatsFile << "; the formats are as they were\n";
    return 1;
  }
  std::cout << "The pool plays " << season::FormatListText(*command.formats) << ".\n";
  return 0;
}

int Serve(const Command& command, const std::function<int(std::string_view)>& wrong) {
  ServerOptions options;
  const size_t colon = command.listen.rfind(':');
  try {
    if (colon == std::string::npos) throw std::invalid_argument("no port");
    options.host = command.listen.substr(0, colon);
    size_t used = 0;
    options.port = std::stoi(command.listen.substr(colon + 1), &used);
    if (used != command.listen.size() - colon - 1 || options.port < 0 || options.port > 65535)
      throw std::invalid_argument("port");
  } catch (const std::exception&) {
    return wrong("--listen needs HOST:PORT, as 127.0.0.1:8135");
  }
  // Ctrl+C and SIGTERM go to one thread that stops the server; the others never see them.
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);

  Server server(options);
  if (!server.Bind()) {
    std::cerr << "gvn-serve: cannot listen on " << command.listen << "\n";
    return 1;
  }
  std::cout << "gvn-serve: serving " << fs::current_path().string() << " on http://" << options.host << ":"
            << server.port() << "/ (Ctrl+C ends)" << std::endl;
  std::thread signals([&] {
    int signal = 0;
    sigwait(&ending, &signal);
    server.Stop();
  });
  server.Run();
  // Run also ends when the server fails; the signal thread is then woken by a signal of ours.
  pthread_kill(signals.native_handle(), SIGTERM);
  signals.join();
  std::cout << "gvn-serve: stopped" << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Command command;
  tools::CommandLine line("gvn-serve", "The members' web server beside the programs, on one season directory.", kUsage);
  AddOptions(line, command);
  if (const std::optional<int> status = line.Parse(argc, argv)) return *status;
  if (const std::string problem = Problem(command, line.app()); !problem.empty()) return line.Wrong(problem);
  std::error_code error;
  if (!command.dir.empty()) fs::current_path(command.dir, error);
  if (error) {
    std::cerr << "gvn-serve: cannot work in the folder " << command.dir << "\n";
    return 1;
  }
  if (command.links || !command.new_link.empty()) return Links(command);
  if (!command.open_week.empty()) return OpenWeekCommand(command);
  if (command.formats) return FormatsCommand(command);
  return Serve(command, [&line](std::string_view problem) { return line.Wrong(problem); });
}
