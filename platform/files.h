// File names as the old disk services treated them: without regard to case. "Schedule.dbf" and
// "schedule.dbf" are one file; a file created under a name that no file has in any case gets the
// lower-case name. Drive letters ("C:\GVN") and the few file services the installer needs,
// behind one interface that tests can make fail.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The name of the existing file or directory that `name` means, each part of the path matched
// without regard to case (an exact match wins; among several others the first in byte order).
// When nothing matches, `name` itself.
std::string ResolveExistingName(const std::string& name);

// The name to create a file under: the existing file's own name when one matches in any case,
// otherwise the resolved directory followed by the last part of `name` in lower case.
std::string NameForNewFile(const std::string& name);

// ---------------------------------------------------------------------------------------------
// Drive letters. A path in the old form ("C:\GVN", "d:games", "\gvn") as a path of this machine:
// backslashes become "/"; a drive letter L, in either case, names the directory in the
// environment variable GVN_DRIVE_L (GVN_DRIVE_C, GVN_DRIVE_D, ...) when it is set and not empty;
// without it drive C is the user's home directory ($HOME) and any other letter is a drive that
// does not exist. The rest of the path lies under that directory, so "C:\GVN" is
// $GVN_DRIVE_C/GVN or ~/GVN. A path without a drive letter only has its backslashes turned.
// Nothing for a drive that does not exist, and for a drive "letter" that is not a letter.
std::optional<std::string> HostPath(std::string_view path);

// ---------------------------------------------------------------------------------------------
// File services: the operations of the old disk services that the installer uses. Paths are
// this machine's (HostPath); existing names are found without regard to case, a new file gets
// the lower-case name, a new directory the name as given. A failure returns the system's error
// number negated (-ENOENT, ...).

enum class PathKind { Missing, File, Directory };

struct FileFacts {
  uint64_t size = 0;
  int64_t modified_seconds = 0;  // the last change, as the file's date and time
  int32_t modified_nanoseconds = 0;
  uint32_t permissions = 0;  // read, write and execute bits of owner, group and others (0777)
};

class FileServices {
 public:
  virtual ~FileServices() = default;
  // A file opened for reading; a directory does not open (-EISDIR), as on the old system.
  virtual int OpenForReading(const std::string& path) = 0;
  // A new file opened for writing. A name that is taken, in any case, is never opened (-EEXIST).
  virtual int CreateNew(const std::string& path) = 0;
  // Reads on from where the last read ended: the bytes read, 0 at the end of the file.
  virtual int64_t Read(int file, void* data, size_t size) = 0;
  // The bytes written, fewer when the disk filled part way.
  virtual int64_t Write(int file, const void* data, size_t size) = 0;
  virtual int Close(int file) = 0;
  virtual int Describe(int file, FileFacts& facts) = 0;
  // Gives an open file the date, time and permissions of `facts`; its size is not touched.
  virtual int SetDateAndPermissions(int file, const FileFacts& facts) = 0;
  virtual int Remove(const std::string& path) = 0;
  virtual int MakeDirectory(const std::string& path) = 0;
  virtual PathKind KindOf(const std::string& path) = 0;
};

// The real file system.
FileServices& SystemFileServices();
// The services in use; tests install their own (not owned), nullptr restores the system's.
FileServices& CurrentFileServices();
void SetFileServices(FileServices* services);
// The system's wording of an error number, given as the services return it (negated) or not.
std::string ErrorText(int error);

}  // namespace platform
