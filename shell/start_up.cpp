#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/program_end.h"
#include "shell/main_menu.h"
#include "shell/main_program.h"
#include "season/codes.h"
#include "season/tables.h"
#include "season/users.h"
#include "ui/screen_kit.h"
#include "ui/toolkit.h"

namespace {

constexpr const char* kPressEnter = " Press ENTER to continue.";
// A start-up check that fails where the program cannot go on ends it with this status.
constexpr int kCannotStartStatus = 1;

// Shows why the program cannot go on and ends it with `status`.
[[noreturn]] void AbortStart(const std::string& title, const std::string& message,
                             const std::string& picture, int status) {
  ui::MessageBox(title, message, picture);
  throw platform::ProgramEnd{status};
}

// The message box cuts its text by position: three lines of 34 characters beside its picture,
// then lines of 40 below it. Each line but the last is padded to its cut, so that the box breaks
// the text exactly where these lines end.
std::string BoxText(std::initializer_list<std::string_view> lines) {
  constexpr size_t kBesidePicture = 3, kBesideLength = 34, kBelowLength = 40;
  std::string text;
  size_t index = 0;
  for (const std::string_view line : lines) {
    const size_t cut = index < kBesidePicture ? kBesideLength : kBelowLength;
    text += line.substr(0, cut);
    if (++index < lines.size()) text.append(cut - std::min(cut, line.size()), ' ');
  }
  return text;
}

// The folder the program was started in, for the line on standard error.
std::string CurrentFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string("the current folder") : folder.string();
}

// A file the program cannot start without: said on standard error, shown in the box, and the
// program ends with status 1.
[[noreturn]] void AbortForFile(const std::string& line, const std::string& box_text) {
  std::fprintf(stderr, "gvn_135: %s\n", line.c_str());
  std::fflush(stderr);
  AbortStart("error", box_text, "nofile.001", kCannotStartStatus);
}

struct ShippedFile {
  const char* name;
  const char* shown_name;
};

// Checked in this order.
constexpr ShippedFile kShippedFiles[] = {
    {season::kTeamStatFile, "Teamstat.dbf"},
    {season::kFootballFile, "Football.dat"},
    {"main.001", "Main.001"},
};

[[noreturn]] void AbortForMissingFile(const ShippedFile& file) {
  AbortForFile(std::string("cannot start: ") + file.name + " is missing from " + CurrentFolder(),
               BoxText({std::string("Cannot locate the \"") + file.shown_name + "\"", "file!  This file must be in the",
                        "current directory.", "Aborting program.", "Press ENTER to continue."}));
}

// True when a file of that name exists in any case, whether or not it opens. A season file that
// exists but cannot be opened is left alone rather than replaced by an empty one; an empty file
// (all an old start on a full disk could leave) holds no data and counts as missing.
bool SeasonFilePresent(const std::string& name) {
  std::error_code error;
  const std::string found = platform::ResolveExistingName(name);
  if (!std::filesystem::exists(found, error)) return false;
  if (std::filesystem::is_directory(found, error)) return true;
  const std::uintmax_t size = std::filesystem::file_size(found, error);
  return error || size != 0;
}

// Creates a missing season table; when it cannot be made (a full disk, a read-only folder) the
// program cannot go on and says why.
void CreateMissingTable(const std::string& name, const char* shown_name,
                        std::span<const season::FieldSpec> fields) {
  if (SeasonFilePresent(name) || season::CreateSeasonTable(name, fields)) return;
  AbortForFile("cannot start: " + name + " cannot be made in " + CurrentFolder() +
                   " (the disk may be full or the folder read-only)",
               BoxText({std::string("Cannot create the \"") + shown_name + "\"", "file!  The disk may be full or the",
                        "folder read-only.", "Aborting program.", "Press ENTER to continue."}));
}

}  // namespace

namespace shell {

void StartUp() {
  ui::StartGraphics();
  DrawMenuBar();
  gfx::setviewport(0, ui::kViewportTop, ui::kScreenRight, ui::kScreenBottom, 1);

  if (!ui::MouseReset()) {
    // Ends as QUIT does: nothing is wrong with the season folder.
    AbortStart("warning", std::string("Unable to locate a mouse driver!!!Aborting  program.") + kPressEnter,
               "mouse.001", 0);
  }
  for (const ShippedFile& file : kShippedFiles) {
    if (!ui::FileExists(file.name)) AbortForMissingFile(file);
  }

  CreateMissingTable(season::kScheduleFile, "Schedule.dbf", season::kScheduleFields);
  CreateMissingTable(season::kCompPicksFile, "Comp_pks.dbf", season::kPickFields);
  if (!SeasonFilePresent(season::kUserFile)) season::CreateUserList();

  gfx::clearviewport();
  ui::ShowBitmap("main.001", 45, 430);
}

}  // namespace shell
