#include <cstdint>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/program_end.h"
#include "shell/main_menu.h"
#include "shell/main_program.h"
#include "season/codes.h"
#include "season/tables.h"
#include "season/users.h"
#include "storage/dbf_table.h"
#include "storage/directory_lock.h"
#include "storage/file_layer.h"
#include "storage/text.h"
#include "ui/box_texts.h"
#include "ui/screen_kit.h"
#include "ui/toolkit.h"

namespace {

// A start-up check that fails where the season folder lacks what the program needs ends it with
// this status.
constexpr int kCannotStartStatus = 1;

// Shows why the program cannot go on and ends it with `status`.
[[noreturn]] void AbortStart(const std::string& title, const std::string& message,
                             const std::string& picture, int status) {
  ui::MessageBox(title, message, picture);
  throw platform::ProgramEnd{status};
}

// The folder the program was started in, for the line on standard error.
std::string CurrentFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string("the current folder") : folder.string();
}

// A file the program cannot start without: said on standard error (`line`), shown in the box,
// and the program ends with status 1.
[[noreturn]] void AbortForFile(const std::string& line, const std::string& box_text) {
  std::cerr << "gvn_135: cannot start: " << line << std::endl;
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
  AbortForFile(name + " cannot be made in " + CurrentFolder() + " (the disk may be full or the folder read-only)",
               ui::texts::CannotCreate(shown_name));
}

// True for the name of a member's pick table (a file key and ".dbf") followed by ".new", in any
// case: a table being made for a member who was not yet in the user list when the run ended.
bool IsPickTableReplacement(const std::string& file_name) {
  const std::string name = storage::UpperCase(file_name);
  const std::string ending = std::string(".DBF") + ".NEW";
  if (name.size() != season::kFileKeyLength + ending.size() || !name.ends_with(ending)) return false;
  return season::IsFileKey(std::string_view(name).substr(0, season::kFileKeyLength));
}

// A run killed while it replaced a season file leaves that file's NAME.new beside it: removed
// here, for the season's own files only (the tables, the user list and the members' pick
// tables), and only when it is a regular file, never through a link.
void RemoveLeftoverReplacements() {
  // Under the season directory's lock: another program replacing a file holds it throughout,
  // so a NAME.new seen here is a leftover and not a file being written at this moment.
  const storage::DirectoryHold hold = storage::DirectoryHold::Wait(".");
  std::vector<std::string> leftovers;
  for (const char* name : {season::kScheduleFile, season::kCompPicksFile, season::kTeamStatFile, season::kUserFile})
    leftovers.push_back(storage::ReplacementName(platform::NameForNewFile(name)));
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
    const std::string name = entry.path().filename().string();
    if (IsPickTableReplacement(name)) leftovers.push_back(name);
  }
  storage::FileLayer& files = storage::CurrentFileLayer();
  for (const std::string& leftover : leftovers) {
    if (files.KindOf(leftover) == storage::FileLayer::Kind::Regular) files.Remove(leftover);
  }
}

// Every season table the program works on opens, so a damaged one is found before any screen;
// one that does not ends the program the way a screen's table does.
void CheckSeasonTables() {
  for (const char* table : {season::kTeamStatFile, season::kScheduleFile, season::kCompPicksFile}) {
    storage::Open(table).Close();
  }
}

}  // namespace

namespace shell {

void EndForTable(const std::string& name, uint8_t code) {
  std::cerr << "gvn_135: " << ui::texts::CannotOpenTable(name, code) << std::endl;
  ui::ShowError(ui::texts::CannotOpenTableBox(name, code));
  throw platform::ProgramEnd{kDamagedTableStatus};
}

void StartUp() {
  ui::StartGraphics();
  DrawMenuBar();
  gfx::setviewport(0, ui::kViewportTop, ui::kScreenRight, ui::kScreenBottom, 1);

  if (!ui::MouseReset()) {
    // Ends as QUIT does: nothing is wrong with the season folder.
    AbortStart("warning", ui::texts::kNoMouseDriver, "mouse.001", 0);
  }
  for (const ShippedFile& file : kShippedFiles) {
    if (!ui::FileExists(file.name)) {
      AbortForFile(std::string(file.name) + " is missing from " + CurrentFolder(), ui::texts::CannotLocate(file.shown_name));
    }
  }

  RemoveLeftoverReplacements();
  CreateMissingTable(season::kScheduleFile, "Schedule.dbf", season::kScheduleFields);
  CreateMissingTable(season::kCompPicksFile, "Comp_pks.dbf", season::kPickFields);
  if (!SeasonFilePresent(season::kUserFile)) season::CreateUserList();
  CheckSeasonTables();

  gfx::clearviewport();
  ui::ShowBitmap("main.001", 45, 430);
}

}  // namespace shell
