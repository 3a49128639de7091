// What the installer does to files: the distribution's file list, the copy of one file and the
// test for a directory. Installed paths are written the old way ("C:\GVN\bonus") and reach the
// file system through platform::HostPath; the distribution directory is this machine's own path.
#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "setup/companion_tools.h"

namespace setup {

// Where an entry of the file list goes.
enum class Folder { Base, Bonus, ProveIt, Tools };
inline constexpr const char* kBonusFolder = "\\bonus";
inline constexpr const char* kProveItFolder = "\\prove_it";
inline constexpr const char* kToolsFolder = "\\tools";

struct DistributionFile {
  const char* source;  // its name in the distribution directory
  Folder folder;
  const char* target;  // its installed name
};

// Copied in this order. Sources end in "_" where the installed name does not: only a naming
// habit of the distribution; each file is copied byte for byte.
inline constexpr std::array<DistributionFile, 18> kDistributionFiles{{
    {"gvn.ic_", Folder::Base, "gvn.ico"},
    {"sched_5", Folder::ProveIt, "sched95"},
    {"sched_6", Folder::ProveIt, "sched96"},
    {"team_5", Folder::ProveIt, "team95"},
    {"team_6", Folder::ProveIt, "team96"},
    {"main.00_", Folder::Base, "main.001"},
    {"mouse.00_", Folder::Base, "mouse.001"},
    {"nofile.00_", Folder::Base, "nofile.001"},
    {"warning.00_", Folder::Base, "warning.001"},
    {"football.da_", Folder::Base, "football.dat"},
    {"schedule.db_", Folder::Base, "schedule.dbf"},
    {"teamstat.db_", Folder::Base, "teamstat.dbf"},
    {"file_id.diz", Folder::Base, "file_id.diz"},
    {"gvn_135.ex_", Folder::Base, "gvn_135.exe"},
    {"gvn.tx_", Folder::Base, "gvn.txt"},
    {"prove_it.do_", Folder::ProveIt, "prove_it.doc"},
    {"bonus.ex_", Folder::Bonus, "bonus.exe"},
    {"search.db_", Folder::Bonus, "search.dbf"},
}};

// The 32-team distribution's list: the same files, with the 2024 season's schedule in prove_it
// in place of the 30-team league's past seasons ("sched_" and "team_" entries).
constexpr std::array<DistributionFile, 15> DistributionFiles32() {
  std::array<DistributionFile, 15> files{};
  size_t count = 0;
  for (const DistributionFile& file : kDistributionFiles) {
    const std::string_view source = file.source;
    if (source.starts_with("sched_") || source.starts_with("team_")) continue;
    files[count++] = file;
    if (source == "gvn.ic_") files[count++] = {"sched24", Folder::ProveIt, "sched24"};
  }
  return files;
}
inline constexpr std::array<DistributionFile, 15> kDistributionFiles32 = DistributionFiles32();

// The list of a distribution directory: the 32-team one when its football.da_ names 32 teams.
std::span<const DistributionFile> DistributionFilesOf(const std::string& distribution_directory);

// The companion tools, copied after the list above, each under its own name into the tools
// folder.
inline constexpr std::array<DistributionFile, kCompanionTools.size()> kToolFiles = [] {
  std::array<DistributionFile, kCompanionTools.size()> files{};
  for (size_t i = 0; i < files.size(); ++i) files[i] = {kCompanionTools[i], Folder::Tools, kCompanionTools[i]};
  return files;
}();

// The installed path of an entry under base ("C:\GVN" -> "C:\GVN\prove_it\sched95").
std::string TargetPath(const std::string& base, const DistributionFile& file);
// The path of a file in the distribution directory; a directory whose name ends in "/" (the
// root) gets no second separator.
std::string SourcePath(const std::string& distribution_directory, std::string_view source_name);

// A file operation that failed where the installer cannot go on: what was done, to which file
// (as the user named it), and the system's error number.
struct IoFailure {
  std::string operation;  // "read", "create directory", ...
  std::string name;
  int error;  // as platform::FileServices returns it, negated; 0 for a drive that does not exist
  std::string reason = {};  // said instead of the error's wording when not empty
};
// One line for the user: the operation, the file and why it failed.
std::string DescribeFailure(const IoFailure& failure);

enum class CopyResult {
  Copied = 0,
  SourceNotOpened = 1,
  TargetExists = 2,  // nothing is written
  TargetNotCreated = 3,
  WriteFailed = 4,
  Incomplete = 5,    // fewer bytes written than the source holds, or the target did not close
  DateNotSet = 6,    // the source's date, time and permissions could not be given to the target
  NoMemory = 7,      // no room for the copy buffer
};
inline constexpr size_t kCopyBufferSize = 65535;

// Copies source to target (this machine's paths), which must not exist yet, in pieces of
// kCopyBufferSize bytes, and gives the target the source's date, time and permission bits (a
// copied program stays one that runs). A target that could not be written whole is removed:
// after a failed write, a short one (a full disk) and a failed close. A failed read of the
// source removes the target too and throws IoFailure.
CopyResult CopyFile(const std::string& source, const std::string& target);

// True when a part of the path, between backslashes or slashes, is "..": such a path may lead
// out of the drive it names ("C:\..\x"), so the installer refuses it.
bool HasParentPart(std::string_view path);

// Whether the path (the old way: "C:\GVN", "\", "C:\") names a directory. Blanks and tabs around
// it are ignored, and one trailing "\" except in "\" and a drive root; an empty path, a file, a
// missing path and a drive that does not exist are not directories.
bool DirExists(std::string_view path);

}  // namespace setup
