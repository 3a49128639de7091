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

namespace drive {
namespace {

namespace fs = std::filesystem;

struct CommandLine {
  std::string dir;
  std::string shots;
  platform::HeadlessMachine::Options machine;
  std::string program;
  std::string script;
};

int Usage(std::span<const Program> programs, const std::string& problem) {
  std::cerr << "gvn-drive: " << problem << "\n"
            << "usage: gvn-drive [--dir DIR] [--shots DIR] [--today YYYY-MM-DD] [--seed N] [--no-mouse] PROGRAM SCRIPT\n"
            << "programs:";
  for (const Program& p : programs) std::cerr << ' ' << p.name;
  if (programs.empty()) std::cerr << " (none in this build)";
  std::cerr << "\n";
  return kUsageStatus;
}

bool ParseNumber(std::string_view text, long long low, long long high, long long& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end && value >= low && value <= high;
}

std::optional<platform::DateRec> ParseDate(std::string_view text) {
  long long y = 0, m = 0, d = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !ParseNumber(text.substr(0, 4), 1, 9999, y) ||
      !ParseNumber(text.substr(5, 2), 1, 12, m) || !ParseNumber(text.substr(8, 2), 1, 31, d)) {
    return std::nullopt;
  }
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (d > kDays[m - 1] + (m == 2 && leap ? 1 : 0)) return std::nullopt;
  return platform::DateRec{static_cast<uint16_t>(d), static_cast<uint16_t>(m), static_cast<uint16_t>(y)};
}

// Fills `line`; returns an empty text, or what is wrong.
std::string ParseCommandLine(int argc, char** argv, CommandLine& line) {
  int i = 1;
  auto value = [&](std::string_view option, std::string& out) -> std::string {
    if (i + 1 >= argc) return std::string(option) + " needs a value";
    out = argv[++i];
    return {};
  };
  for (; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.size() < 2 || arg.substr(0, 2) != "--") break;
    std::string text, problem;
    if (arg == "--dir") {
      problem = value(arg, line.dir);
    } else if (arg == "--shots") {
      problem = value(arg, line.shots);
    } else if (arg == "--today") {
      problem = value(arg, text);
      if (problem.empty()) {
        const auto date = ParseDate(text);
        if (!date) return "--today wants a date YYYY-MM-DD, not \"" + text + "\"";
        line.machine.today = *date;
      }
    } else if (arg == "--seed") {
      problem = value(arg, text);
      long long seed = 0;
      if (problem.empty() && !ParseNumber(text, 0, UINT32_MAX, seed)) return "--seed wants a number 0-4294967295";
      line.machine.seed = static_cast<uint32_t>(seed);
    } else if (arg == "--no-mouse") {
      line.machine.mouse_present = false;
    } else {
      return "unknown option " + std::string(arg);
    }
    if (!problem.empty()) return problem;
  }
  if (argc - i != 2) return "expected PROGRAM and SCRIPT";
  line.program = argv[i];
  line.script = argv[i + 1];
  return {};
}

bool ReadScript(const std::string& name, std::string& text) {
  std::ostringstream buffer;
  if (name == "-") {
    buffer << std::cin.rdbuf();
  } else {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    buffer << in.rdbuf();
    if (in.bad()) return false;
  }
  text = buffer.str();
  return true;
}

}  // namespace

int DriveMain(int argc, char** argv, std::span<const Program> programs) {
  CommandLine line;
  if (std::string problem = ParseCommandLine(argc, argv, line); !problem.empty()) return Usage(programs, problem);

  const Program* program = nullptr;
  for (const Program& p : programs)
    if (p.name == line.program) program = &p;
  if (!program) return Usage(programs, "unknown program " + line.program);

  std::string script;
  if (!ReadScript(line.script, script)) return Usage(programs, "cannot read the script " + line.script);

  // Paths on the command line are taken from where gvn-drive was started, before --dir applies.
  std::error_code error;
  if (!line.shots.empty()) {
    fs::create_directories(line.shots, error);
    if (error || !fs::is_directory(line.shots)) return Usage(programs, "cannot make the shots folder " + line.shots);
    line.machine.shots_dir = fs::absolute(line.shots).string();
  }
  line.machine.echo_transcript = true;
  platform::HeadlessMachine machine(line.machine);
  try {
    machine.QueueScript(script);
  } catch (const std::invalid_argument& e) {
    return Usage(programs, e.what());
  }
  if (!line.dir.empty() && chdir(line.dir.c_str()) != 0) {
    return Usage(programs, "cannot work in the folder " + line.dir);
  }

  try {
    const int status = platform::RunProgram(machine, program->top_routine);
    machine.TakeShotsAtHead();
    if (machine.PendingEvents() > 0) {
      std::cerr << "the program ended with " << machine.PendingEvents() << " script events unused\n";
    }
    return status;
  } catch (const platform::ScriptExhausted&) {
    if (!line.machine.shots_dir.empty()) {
      const std::string path = line.machine.shots_dir + "/end.png";
      try {
        machine.SaveSnapshot(path);
        std::cerr << "shot end -> " << path << "\n";
      } catch (const std::exception& e) {
        std::cerr << "shot end: " << e.what() << "\n";
      }
    }
    return kScriptRanOutStatus;
  } catch (const std::exception& e) {
    std::cerr << "gvn-drive: " << line.program << " failed: " << e.what() << "\n";
    return kProgramFailedStatus;
  }
}

}  // namespace drive
