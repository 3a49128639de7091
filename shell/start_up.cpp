#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/program_end.h"
#include "shell/main_menu.h"
#include "shell/main_program.h"
#include "season/codes.h"
#include "season/tables.h"
#include "season/users.h"
#include "ui/toolkit.h"

namespace {

constexpr const char* kPressEnter = " Press ENTER to continue.";

// Shows why the program cannot go on and ends it (status 0, as after QUIT).
[[noreturn]] void AbortStart(const std::string& title, const std::string& message,
                             const std::string& picture) {
  ui::MessageBox(title, message + kPressEnter, picture);
  throw platform::ProgramEnd{0};
}

struct ShippedFile {
  const char* name;
  const char* message_start;
};

// Checked in this order; the messages are padded so their words fall on the box's lines.
constexpr ShippedFile kShippedFiles[] = {
    {season::kTeamStatFile, "Cannot locate the \"Teamstat.dbf\"  file!  This file must be "},
    {season::kFootballFile, "Cannot locate the \"Football.dat\"  file!  This file must be "},
    {"main.001", "Cannot locate the \"  Main.001  \"  file!  This file must be "},
};

// True when a file of that name exists in any case, whether or not it opens. A season file that
// exists but cannot be opened is left alone rather than replaced by an empty one.
bool SeasonFilePresent(const std::string& name) {
  std::error_code error;
  return std::filesystem::exists(platform::ResolveExistingName(name), error);
}

}  // namespace

namespace shell {

void StartUp() {
  ui::StartGraphics();
  DrawMenuBar();
  gfx::setviewport(0, kViewportTop, 639, 479, 1);

  if (!ui::MouseReset()) {
    AbortStart("warning", "Unable to locate a mouse driver!!!Aborting  program.", "mouse.001");
  }
  for (const ShippedFile& file : kShippedFiles) {
    if (!ui::FileExists(file.name)) {
      AbortStart("error",
                 std::string(file.message_start) +
                     "in the   current directory.  Aborting      program.",
                 "nofile.001");
    }
  }

  if (!SeasonFilePresent(season::kScheduleFile)) {
    season::CreateSeasonTable("Schedule.dbf", season::kScheduleFields);
  }
  if (!SeasonFilePresent(season::kCompPicksFile)) {
    season::CreateSeasonTable(season::kCompPicksFile, season::kPickFields);
  }
  if (!SeasonFilePresent(season::kUserFile)) season::CreateUserList();

  gfx::clearviewport();
  ui::ShowBitmap("main.001", 45, 430);
}

}  // namespace shell
