#include "setup/setup_program.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/machine.h"
#include "platform/program_end.h"
#include "setup/installer.h"
#include "ui/box_texts.h"
#include "ui/screen_kit.h"
#include "ui/toolkit.h"

namespace setup {
namespace {

constexpr const char* kDescriptionFile = "file_id.diz";
constexpr size_t kMaxLineLength = 255;
constexpr int kLinePitch = 16;
constexpr int kVisibleLines = gfx::kScreenHeight / kLinePitch;
// Characters of a report line that fit across the screen in the small font.
constexpr size_t kReportLineLength = 90;

// A keyboard line read and ignored: keys up to Enter.
void WaitForEnter() {
  platform::Machine& machine = platform::CurrentMachine();
  for (int key = machine.ReadKey(); key != ui::kKeyEnter; key = machine.ReadKey()) {
    if (key == ui::kExtendedKey) machine.ReadKey();  // a scan code is no Enter
  }
}

// The description's lines as far as the screen shows them, and how many there are, counted up to
// one past the screen (the prompt goes below the last line, or below the screen).
struct Description {
  std::vector<std::string> visible;
  int line_count = 0;
};

// Reads the text file line by line: LF or CR LF ends a line, a line is cut at 255 characters.
Description ReadDescription(const std::string& path) {
  platform::FileServices& files = platform::CurrentFileServices();
  const int file = files.OpenForReading(path);
  if (file < 0) throw IoFailure{"open", path, file};
  Description description;
  std::string line;
  bool line_open = false;
  auto end_line = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (description.line_count < kVisibleLines) {
      description.visible.push_back(line);
      ++description.line_count;
    } else {
      description.line_count = kVisibleLines + 1;
    }
    line.clear();
    line_open = false;
  };
  std::vector<char> buffer(4096);
  for (;;) {
    const int64_t got = files.Read(file, buffer.data(), buffer.size());
    if (got < 0) {
      files.Close(file);
      throw IoFailure{"read", path, static_cast<int>(got)};
    }
    if (got == 0) break;
    for (int64_t i = 0; i < got; ++i) {
      const char c = buffer[static_cast<size_t>(i)];
      if (c == '\n') {
        end_line();
        continue;
      }
      line_open = true;
      // One more than the limit, so that a CR just past it is still taken off.
      if (line.size() <= kMaxLineLength) line.push_back(c);
    }
  }
  files.Close(file);
  if (line_open) end_line();
  for (std::string& visible : description.visible) visible.resize(std::min(visible.size(), kMaxLineLength));
  return description;
}

void ShowDescription(const std::string& path) {
  const Description description = ReadDescription(path);
  ui::SetTextStyle(ui::TextStyle::Screen);
  int y = 0;
  for (const std::string& line : description.visible) {
    ui::WriteText(gfx::LIGHTCYAN, 0, y, line);
    y += kLinePitch;
  }
  ui::WriteText(gfx::YELLOW, 0, kLinePitch * description.line_count, "Press ENTER to begin installation...");
  WaitForEnter();
}

void MakeDirectory(const std::string& directory) {
  const std::optional<std::string> host = platform::HostPath(directory);
  if (!host) throw IoFailure{"create directory", directory, 0};
  if (const int error = platform::CurrentFileServices().MakeDirectory(*host); error < 0) {
    throw IoFailure{"create directory", directory, error};
  }
}

// Makes base and its folders. For a base that is there already only the tools folder is made
// when it is missing, so that installing over an earlier installation brings the tools; a
// missing bonus or prove_it folder stays missing and the entries meant for it are left out.
void MakeDirectories(const std::string& base) {
  if (DirExists(base)) {
    if (!DirExists(base + kToolsFolder)) MakeDirectory(base + kToolsFolder);
    return;
  }
  for (const std::string& directory : {base, base + kBonusFolder, base + kProveItFolder, base + kToolsFolder})
    MakeDirectory(directory);
}

// The copies that left their entry uninstalled: how many, and the first one's installed name
// (the old way, "C:\GVN\gvn.ico") with why.
struct CopyFailures {
  int count = 0;
  std::string first;
  std::string why;
};

// Why a copy's result leaves its entry uninstalled; nothing when it does not. An existing target
// is the user's own file, kept on purpose, and a missing source a file the distribution does not
// ship: neither is a failure.
std::optional<std::string> FailureOf(CopyResult result, const std::string& source) {
  switch (result) {
    case CopyResult::Copied:
    case CopyResult::TargetExists: return std::nullopt;
    case CopyResult::SourceNotOpened:
      if (platform::CurrentFileServices().KindOf(source) == platform::PathKind::Missing) return std::nullopt;
      return "its distribution file does not open";
    case CopyResult::TargetNotCreated: return "it cannot be created there";
    case CopyResult::WriteFailed: return "a write to it failed";
    case CopyResult::Incomplete: return "it could not be written whole (the disk may be full)";
    case CopyResult::DateNotSet: return "its date, time and permissions could not be set";
    case CopyResult::NoMemory: return "there was no memory for the copy";
  }
  return "the copy failed";
}

CopyFailures CopyDistribution(const std::string& distribution, const std::string& base) {
  gfx::cleardevice();
  ui::SetTextStyle(ui::TextStyle::Banner);
  ui::WriteText(gfx::LIGHTCYAN, 200, 200, "Installing files");
  platform::CurrentMachine().Present();
  // A copy that fails does not stop the installation: it goes on with the next entry, and the
  // closing screen says what was not copied.
  CopyFailures failures;
  auto copy = [&](const DistributionFile& file) {
    const std::string installed = TargetPath(base, file);
    const std::string source = SourcePath(distribution, file.source);
    const std::optional<std::string> target = platform::HostPath(installed);
    const std::optional<std::string> why =
        target ? FailureOf(CopyFile(source, *target), source) : "its directory cannot be reached";
    if (!why) return;
    if (failures.count++ == 0) {
      failures.first = installed;
      failures.why = *why;
    }
  };
  for (const DistributionFile& file : DistributionFilesOf(distribution)) copy(file);
  for (const DistributionFile& file : kToolFiles) copy(file);
  return failures;
}

std::string DescribeFailures(const CopyFailures& failures, const std::string& base) {
  return std::to_string(failures.count) + (failures.count == 1 ? " file" : " files") +
         " could not be copied to " + base + "; the first is " + failures.first + ": " + failures.why + ".";
}

// Writes a report in lines that fit across the screen from viewport y `top`, broken after a
// blank where there is one; the y below it.
int WriteReport(std::string_view report, int top) {
  int y = top;
  while (!report.empty()) {
    size_t length = std::min(report.size(), kReportLineLength);
    if (length < report.size()) {
      const size_t blank = report.rfind(' ', length);
      if (blank != std::string_view::npos && blank > 0) length = blank + 1;
    }
    ui::WriteText(gfx::LIGHTRED, 0, y, report.substr(0, length));
    report.remove_prefix(length);
    y += kLinePitch;
  }
  return y;
}

void ShowClosingScreen() {
  gfx::cleardevice();
  ui::SetTextStyle(ui::TextStyle::Screen);
  ui::WriteText(gfx::YELLOW, 0, 0, "All files are now copied to the specified directory...");
  ui::WriteText(gfx::YELLOW, 0, 60, "Press ENTER to continue...");
  ui::SetTextStyle(ui::TextStyle::Banner);
  ui::WriteText(gfx::LIGHTCYAN, 220, 220, "GOOD LUCK !!");
  WaitForEnter();
}

// The closing screen of an installation that left files out: what was not copied, on the screen
// and on standard error; after Enter the program ends with kIoFailureStatus.
[[noreturn]] void EndWithFailures(const CopyFailures& failures, const std::string& base) {
  const std::string report = DescribeFailures(failures, base);
  std::cerr << "setup: " << report << std::endl;
  gfx::cleardevice();
  ui::SetTextStyle(ui::TextStyle::Screen);
  const int below = WriteReport(report, 0);
  ui::WriteText(gfx::YELLOW, 0, std::max(60, below + kLinePitch), "Press ENTER to continue...");
  WaitForEnter();
  throw platform::ProgramEnd{kIoFailureStatus};
}

// The report on the screen, in lines that fit across it, and on standard error.
[[noreturn]] void EndWithReport(const IoFailure& failure) {
  const std::string report = DescribeFailure(failure);
  std::cerr << "setup: " << report << std::endl;
  gfx::cleardevice();
  ui::SetTextStyle(ui::TextStyle::Screen);
  const int below = WriteReport(report, 0);
  ui::WriteText(gfx::YELLOW, 0, below + kLinePitch, "Setup cannot go on. Press ENTER to end...");
  WaitForEnter();
  throw platform::ProgramEnd{kIoFailureStatus};
}

void Install(const std::string& distribution) {
  ShowDescription(SourcePath(distribution, kDescriptionFile));

  gfx::cleardevice();
  std::string drive = ui::InputBox("Destination Drive", ui::texts::kDrivePrompt, "C");
  if (drive == "0") return;
  if (drive.empty()) drive = "C";

  gfx::cleardevice();
  std::string directory = ui::InputBox("Destination Directory", ui::texts::kDirectoryPrompt, "GVN");
  if (directory.empty()) directory = "GVN";

  gfx::cleardevice();
  const std::string base = drive.substr(0, 1) + ":\\" + directory;
  if (HasParentPart(base)) {
    throw IoFailure{"install into", base, -EINVAL, "a directory named \"..\" may lead off the drive"};
  }
  MakeDirectories(base);
  const CopyFailures failures = CopyDistribution(distribution, base);
  // Where it went, as this machine names the folder, for the user's shell and scripts.
  if (const std::optional<std::string> installed = platform::HostPath(base)) std::cout << *installed << std::endl;
  if (failures.count > 0) EndWithFailures(failures, base);
  ShowClosingScreen();
}

}  // namespace

void RunSetup() {
  // The distribution is read from where setup was started.
  std::error_code error;
  const std::string distribution = std::filesystem::current_path(error).string();
  ui::StartGraphics();
  try {
    if (error) throw IoFailure{"read", "the current directory", -error.value()};
    Install(distribution);
  } catch (const IoFailure& failure) {
    EndWithReport(failure);
  }
}

}  // namespace setup
