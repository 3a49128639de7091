// gvn-report: the pool's web page for a week, made from a season directory.
//
//   gvn-report [--dir DIR] --week NN [-o FILE.html] [--title TEXT] [--show-picks]
//
// NN is a week 1-30 ("5" or "05") or a pre-season week "P1".."P9". Without -o the page goes to
// standard output. --title names the pool at the top of the page; --show-picks shows the
// members' picks of games that have no score yet, which the page otherwise keeps to itself.
// Exit status 0 when the page was written, 1 when the season files could not be read or the page
// not written, 2 for a wrong command line.
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/files.h"
#include "season/codes.h"
#include "storage/decimal.h"
#include "storage/file_layer.h"
#include "tools/common/command_line.h"
#include "tools/gvn-report/pool_report.h"
#include "tools/gvn-report/report_page.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage = "usage: gvn-report [--dir DIR] --week NN [-o FILE.html] [--title TEXT] [--show-picks]";

struct Command {
  std::string dir, week, output;
  gvn_report::PageOptions page;
};

// A week of the command line as a week code: 1 to 30 ("5" or "05") or P1 to P9; empty otherwise.
std::string WeekCode(const std::string& week) {
  if (season::IsPreseasonWeekCode(week)) return week;
  const auto number = storage::ReadNumber(week, storage::NumberForm::WholeNumber);
  return number && week.size() <= 2 ? season::SeasonWeekCode(static_cast<int>(*number)) : "";
}

// The page into a new file beside the output, renamed over it once it is whole.
std::string WritePage(const std::string& path, const std::string& page) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(page.data());
  return storage::ReplaceFile(path, std::span(bytes, page.size())).Describe();
}

}  // namespace

int main(int argc, char** argv) {
  tools::CommandLine line("gvn-report", "The pool's web page of a week, made from a season directory.", kUsage);
  Command command;
  line.app().add_option("--dir", command.dir, "The season directory (the current one without it)")->type_name("DIR");
  line.app().add_option("--week", command.week, "The week: 1 to 30 (5 or 05) or P1 to P9")->type_name("NN");
  line.app().add_option("-o", command.output, "The page's file (standard output without it)")->type_name("FILE.html");
  line.app().add_option("--title", command.page.title, "The pool's name at the top of the page")->type_name("TEXT");
  line.app().add_flag("--show-picks", command.page.show_picks, "Show the picks of games not yet played too");
  if (const std::optional<int> status = line.Parse(argc, argv)) return *status;
  if (command.week.empty()) return line.Wrong("--week is missing");
  const std::string week_code = WeekCode(command.week);
  if (week_code.empty()) return line.Wrong("--week needs a week from 1 to 30 or P1 to P9, not \"" + command.week + "\"");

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
    page = gvn_report::ReportPage(gvn_report::ReadPoolReport(week_code), command.page);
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
