// gvn-report: the pool's web page for a week, made from a season directory.
//
//   gvn-report [--dir DIR] --week NN [-o FILE.html] [--title TEXT] [--show-picks]
//
// NN is a week 1-30 ("5" or "05") or a pre-season week "P1".."P9". Without -o the page goes to
// standard output. --title names the pool at the top of the page; --show-picks shows the
// members' picks of games that have no score yet, which the page otherwise keeps to itself. Exit status 0 when the page was written, 1 when the season files could not be
// read or the page not written, 2 for a wrong command line.
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files.h"
#include "season/codes.h"
#include "storage/decimal.h"
#include "storage/file_layer.h"
#include "tools/gvn-report/pool_report.h"
#include "tools/gvn-report/report_page.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage = "usage: gvn-report [--dir DIR] --week NN [-o FILE.html] [--title TEXT] [--show-picks]\n";

struct Command {
  std::string dir, week_code, output;
  gvn_report::PageOptions page;
};

std::string Parse(const std::vector<std::string>& arguments, Command& command) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    const bool has_value = i + 1 < arguments.size();
    if (arg == "--dir" && has_value) {
      command.dir = arguments[++i];
    } else if (arg == "-o" && has_value) {
      command.output = arguments[++i];
    } else if (arg == "--title" && has_value) {
      command.page.title = arguments[++i];
    } else if (arg == "--show-picks") {
      command.page.show_picks = true;
    } else if (arg == "--week" && has_value) {
      const std::string& week = arguments[++i];
      const auto number = storage::ReadNumber(week, storage::NumberForm::WholeNumber);
      command.week_code = season::IsPreseasonWeekCode(week) ? week
                          : number && week.size() <= 2 ? season::SeasonWeekCode(static_cast<int>(*number))
                                                       : "";
      if (command.week_code.empty()) return "--week needs a week from 1 to 30 or P1 to P9";
    } else {
      return "unexpected argument " + arg;
    }
  }
  if (command.week_code.empty()) return "--week is missing";
  return {};
}

// The page into a new file beside the output, renamed over it once it is whole.
std::string WritePage(const std::string& path, const std::string& page) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(page.data());
  return storage::ReplaceFile(path, std::span(bytes, page.size())).Describe();
}

}  // namespace

int main(int argc, char** argv) {
  Command command;
  if (const std::string problem = Parse(std::vector<std::string>(argv + 1, argv + argc), command); !problem.empty()) {
    std::cerr << "gvn-report: " << problem << "\n" << kUsage;
    return 2;
  }
  // The output is named from where the tool was started, before --dir applies.
  std::error_code error;
  if (!command.output.empty()) command.output = fs::absolute(command.output, error).string();
  if (!command.dir.empty()) fs::current_path(command.dir, error);
  if (error) {
    std::cerr << "gvn-report: cannot work in the folder " << command.dir << "\n";
    return 1;
  }
  for (const char* needed : {season::kFootballFile, season::kScheduleFile}) {
    if (!fs::exists(platform::ResolveExistingName(needed))) {
      std::cerr << "gvn-report: the season directory has no " << needed << "; no page was written\n";
      return 1;
    }
  }
  std::string page;
  try {
    page = gvn_report::ReportPage(gvn_report::ReadPoolReport(command.week_code), command.page);
  } catch (const std::runtime_error& failure) {
    std::cerr << "gvn-report: " << failure.what() << "; no page was written\n";
    return 1;
  }
  if (command.output.empty()) {
    std::cout << page << std::flush;
    return std::cout ? 0 : 1;
  }
  if (const std::string failed = WritePage(command.output, page); !failed.empty()) {
    std::cerr << "gvn-report: " << failed << "; no page was written\n";
    return 1;
  }
  return 0;
}
