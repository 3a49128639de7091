/*
 * Runs one program from a given table on a headless machine, with a script of input events in
 * place of a user. The command line fills an Options, whose machine part must be complete before
 * the HeadlessMachine is built from it. Order matters in DriveMain: the script is read and queued
 * and the shots folder made from the starting directory, and the change of directory comes last.
 * Once the program runs, its return or the exception that ends it decides the exit status.
 */
#include "tools/gvn-drive/drive.h"

#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/headless.h"
#include "platform/run_program.h"
#include "tools/common/command_line.h"

namespace drive {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: gvn-drive [--dir DIR] [--shots DIR] [--today YYYY-MM-DD] [--seed N] [--no-mouse] PROGRAM SCRIPT";

struct Options {
  std::string dir;
  std::string shots;
  platform::HeadlessMachine::Options machine;
  std::string program;
  std::string script;
};

// The usage lines and the programs this build can run.
std::string UsageWithPrograms(std::span<const Program> programs) {
  std::string usage = std::string(kUsage) + "\nprograms:";
  for (const Program& p : programs) usage += " " + std::string(p.name);
  if (programs.empty()) usage += " (none in this build)";
  return usage;
}

// The whole text must be the number: "12x" stops short of the end and is refused, as is a leading
// blank or plus sign. `value` may be overwritten even when the answer is false.
bool ParseNumber(std::string_view text, long long low, long long high, long long& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end && value >= low && value <= high;
}

std::optional<platform::DateRec> ParseDate(std::string_view text) {
  long long y = 0, m = 0, d = 0;
  // The length is tested first, so the indexing and substr stay in range; it also makes leading
  // zeros compulsory, as "2024-2-09" has nine characters.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !ParseNumber(text.substr(0, 4), 1, 9999, y) ||
      !ParseNumber(text.substr(5, 2), 1, 12, m) || !ParseNumber(text.substr(8, 2), 1, 31, d)) {
    return std::nullopt;
  }
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is already 1-12, so the index holds. 2024-02-29 passes (28 + 1); 1900-02-29 does
  // not, as 1900 divides by 100 but not by 400.
  if (d > kDays[m - 1] + (m == 2 && leap ? 1 : 0)) return std::nullopt;
  return platform::DateRec{static_cast<uint16_t>(d), static_cast<uint16_t>(m), static_cast<uint16_t>(y)};
}

void SetToday(platform::HeadlessMachine::Options& machine, const std::string& text) {
  const std::optional<platform::DateRec> date = ParseDate(text);
  if (!date) throw CLI::ValidationError("--today wants a date YYYY-MM-DD, not \"" + text + "\"");
  machine.today = *date;
}

// The bindings keep references into `options`, which must outlive the parsing. PROGRAM is
// registered before SCRIPT because positionals are filled in that order.
void AddOptions(tools::CommandLine& line, Options& options) {
  CLI::App& app = line.app();
  app.add_option("--dir", options.dir, "The folder the program runs in")->type_name("DIR");
  app.add_option("--shots", options.shots, "The folder for the shots")->type_name("DIR");
  app.add_option_function<std::string>("--today", [&](const std::string& text) { SetToday(options.machine, text); },
                                       "Today's date for the program")->type_name("YYYY-MM-DD");
  line.AddWholeNumber("--seed", options.machine.seed, 0, UINT32_MAX, "The seed of the random file keys")->type_name("N");
  app.add_flag_callback("--no-mouse", [&] { options.machine.mouse_present = false; }, "The mouse driver reports no mouse");
  app.add_option("PROGRAM", options.program, "The program to run")->type_name("");
  app.add_option("SCRIPT", options.script, "The script of input events, - for standard input")->type_name("");
}

bool ReadScript(const std::string& name, std::string& text) {
  std::ostringstream buffer;
  if (name == "-") {
    buffer << std::cin.rdbuf();
  } else {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    buffer << in.rdbuf();
    // An empty file still succeeds: the failbit that inserting nothing sets on `buffer` is not
    // looked at.
    if (in.bad()) return false;
  }
  text = buffer.str();
  return true;
}

}  // namespace

int DriveMain(int argc, char** argv, std::span<const Program> programs) {
  tools::CommandLine line("gvn-drive", "Runs a program on the headless machine, fed by a script of input events.",
                          UsageWithPrograms(programs));
  Options options;
  AddOptions(line, options);
  if (const std::optional<int> status = line.Parse(argc, argv)) return *status;
  // A lone argument becomes PROGRAM and leaves SCRIPT empty, so this one test covers both.
  if (options.script.empty()) return line.Wrong("expected PROGRAM and SCRIPT");

  const Program* program = nullptr;
  for (const Program& p : programs)
    if (p.name == options.program) program = &p;
  if (!program) return line.Wrong("unknown program " + options.program);

  std::string script;
  if (!ReadScript(options.script, script)) return line.Wrong("cannot read the script " + options.script);

  // Paths on the command line are taken from where gvn-drive was started, before --dir applies.
  std::error_code error;
  if (!options.shots.empty()) {
    fs::create_directories(options.shots, error);
    if (error || !fs::is_directory(options.shots)) return line.Wrong("cannot make the shots folder " + options.shots);
    // A relative folder would move with the later chdir: "shots" with --dir game would end up as
    // game/shots.
    options.machine.shots_dir = fs::absolute(options.shots).string();
  }
  options.machine.echo_transcript = true;
  platform::HeadlessMachine machine(options.machine);
  try {
    machine.QueueScript(script);
  } catch (const std::invalid_argument& e) {
    return line.Wrong(e.what());
  }
  if (!options.dir.empty() && chdir(options.dir.c_str()) != 0) {
    return line.Wrong("cannot work in the folder " + options.dir);
  }

  try {
    const int status = platform::RunProgram(machine, program->top_routine);
    machine.TakeShotsAtHead();
    // Leftover events only bring a warning; the program's own status is still returned.
    if (machine.PendingEvents() > 0) {
      std::cerr << "the program ended with " << machine.PendingEvents() << " script events unused\n";
    }
    return status;
  } catch (const platform::ScriptExhausted&) {
    // Handlers are tried in order, so this one must stay ahead of the general one to keep its own
    // status.
    if (!options.machine.shots_dir.empty()) {
      const std::string path = options.machine.shots_dir + "/end.png";
      try {
        // A failed snapshot is only reported, and the status stays that of a script run out.
        machine.SaveSnapshot(path);
        std::cerr << "shot end -> " << path << "\n";
      } catch (const std::exception& e) {
        std::cerr << "shot end: " << e.what() << "\n";
      }
    }
    return kScriptRanOutStatus;
  } catch (const std::exception& e) {
    std::cerr << "gvn-drive: " << options.program << " failed: " << e.what() << "\n";
    return kProgramFailedStatus;
  }
}

}  // namespace drive
