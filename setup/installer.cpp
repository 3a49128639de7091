/*
 * Works out which files a distribution installs and where each goes, copies one file at a time,
 * and answers questions about installed paths. DistributionFilesOf picks the list, SourcePath and
 * TargetPath turn an entry into its two names, and CopyFile moves the bytes. TargetPath gives the
 * old backslash form, which the caller must pass through platform::HostPath before CopyFile, while
 * DirExists does that step itself. CopyFile returns most failures as a CopyResult and throws
 * IoFailure when the source cannot be read or described; DescribeFailure words such a failure for
 * the user.
 */
#include "setup/installer.h"

#include <cerrno>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/files.h"
#include "season/codes.h"

namespace setup {

std::span<const DistributionFile> DistributionFilesOf(const std::string& distribution_directory) {
  // Any league other than kLeague32 gets the full 18-entry list.
  if (season::ReadLeague(SourcePath(distribution_directory, "football.da_")) == season::kLeague32)
    return kDistributionFiles32;
  return kDistributionFiles;
}


std::string TargetPath(const std::string& base, const DistributionFile& file) {
  const char* folder = file.folder == Folder::Bonus     ? kBonusFolder
                       : file.folder == Folder::ProveIt ? kProveItFolder
                       : file.folder == Folder::Tools   ? kToolsFolder
                                                        : "";
  return base + folder + "\\" + file.target;
}

std::string SourcePath(const std::string& distribution_directory, std::string_view source_name) {
  // The empty test comes first because back() needs at least one character.
  const bool ends_in_separator = !distribution_directory.empty() && distribution_directory.back() == '/';
  return distribution_directory + (ends_in_separator ? "" : "/") + std::string(source_name);
}

std::string DescribeFailure(const IoFailure& failure) {
  std::string why = !failure.reason.empty() ? failure.reason
                    : failure.error != 0    ? platform::ErrorText(failure.error)
                                            : "there is no such drive";
  // Only a failure with neither a reason nor an error number is put down to the drive: "q:\GVN"
  // gives "drive Q: does not exist".
  if (failure.reason.empty() && failure.error == 0 && failure.name.size() >= 2 && failure.name[1] == ':') {
    const char letter = failure.name[0];
    why = std::string("drive ") + static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter) +
          ": does not exist";
  }
  return "Input/output error: cannot " + failure.operation + " " + failure.name + ": " + why;
}

CopyResult CopyFile(const std::string& source, const std::string& target) {
  platform::FileServices& files = platform::CurrentFileServices();
  std::vector<char> buffer;
  try {
    // Allocated before either file is opened, so running out of memory leaves nothing to close or
    // remove.
    buffer.resize(kCopyBufferSize);
  } catch (const std::bad_alloc&) {
    return CopyResult::NoMemory;
  }

  const int from = files.OpenForReading(source);
  if (from < 0) return CopyResult::SourceNotOpened;
  // The source is already open here, so an entry whose source does not open reports
  // SourceNotOpened even when its target exists.
  if (const int existing = files.OpenForReading(target); existing >= 0) {
    files.Close(existing);
    files.Close(from);
    return CopyResult::TargetExists;
  }
  const int to = files.CreateNew(target);
  if (to < 0) {
    files.Close(from);
    // A name that is taken but does not open for reading (a directory, a file without read
    // permission) is still an existing target, never to be written.
    return to == -EEXIST ? CopyResult::TargetExists : CopyResult::TargetNotCreated;
  }
  // Both files are closed and the target removed on every way out that leaves it incomplete.
  auto abandon = [&] {
    files.Close(from);
    files.Close(to);
    files.Remove(target);
  };

  uint64_t written = 0;
  for (;;) {
    const int64_t got = files.Read(from, buffer.data(), buffer.size());
    if (got < 0) {
      abandon();
      throw IoFailure{"read", source, static_cast<int>(got)};
    }
    if (got == 0) break;
    const int64_t put = files.Write(to, buffer.data(), static_cast<size_t>(got));
    if (put < 0) {
      abandon();
      return CopyResult::WriteFailed;
    }
    written += static_cast<uint64_t>(put);
    if (put < got) break;  // the disk is full: the size check below finds the copy incomplete
  }

  platform::FileFacts facts;
  // The facts serve twice: the size for the check below, the rest for the target's date and
  // permissions. With a source of 70000 bytes, the pieces are at most 65535 and then 4465; if only
  // 1000 of the second are written, 66535 is less than 70000 and the copy is Incomplete.
  if (const int error = files.Describe(from, facts); error < 0) {
    abandon();
    throw IoFailure{"read", source, error};
  }
  CopyResult result = facts.size > written ? CopyResult::Incomplete : CopyResult::Copied;
  files.Close(from);
  // An incomplete copy stays one, to be removed, whatever becomes of its date.
  if (files.SetDateAndPermissions(to, facts) < 0 && result == CopyResult::Copied) result = CopyResult::DateNotSet;
  // A failed close overrides even DateNotSet, and the close comes before the removal below so that
  // the target is no longer open then.
  if (files.Close(to) < 0) result = CopyResult::Incomplete;
  if (result == CopyResult::Incomplete) files.Remove(target);
  return result;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDriveRoot(std::string_view path) {
  return path.size() == 3 && path[1] == ':' && path[2] == '\\' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

}  // namespace

bool HasParentPart(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') path.remove_prefix(2);  // "C:..", relative to drive C
  size_t start = 0;
  for (;;) {
    const size_t end = path.find_first_of("\\/", start);
    // Whole parts are compared, so "a..b" and "..." pass. "C:\..\x" is searched as "\..\x": the
    // first part is empty, the second is "..".
    if (path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start) == "..") return true;
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}

bool DirExists(std::string_view path) {
  while (!path.empty() && IsBlank(path.front())) path.remove_prefix(1);
  while (!path.empty() && IsBlank(path.back())) path.remove_suffix(1);
  if (path.empty()) return false;
  // "C:\GVN\" becomes "C:\GVN", but "C:\" keeps its backslash, since "C:" alone would be relative
  // to the drive's current directory.
  if (path.back() == '\\' && path != "\\" && !IsDriveRoot(path)) path.remove_suffix(1);
  const std::optional<std::string> host = platform::HostPath(path);
  return host && platform::CurrentFileServices().KindOf(*host) == platform::PathKind::Directory;
}

}  // namespace setup
