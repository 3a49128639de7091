/*
 * Matches path names against the directories on disk part by part, maps drive-letter paths to host
 * paths, and wraps POSIX descriptor calls as file services. Resolve does the matching, and service
 * methods that take a path pass it through Resolve, ResolveExistingName or NameForNewFile before
 * the system call. HostPath is a separate step that no service method takes, so callers convert
 * drive-letter paths first.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// lstat does not follow links, so a symbolic link whose target is gone still counts as a taken
// name.
bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// Folds ASCII letters only; other bytes, such as those of accented UTF-8 letters, must match
// exactly.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The entry of `directory` equal to `part` without regard to case; empty when there is none.
std::string FindEntry(const std::string& directory, const std::string& part) {
  // Resolve passes an empty directory for the first part of a relative path. A directory that
  // cannot be opened counts as holding no match.
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return {};
  const std::string wanted = Lower(part);
  std::vector<std::string> matches;
  while (const dirent* entry = readdir(dir)) {
    if (Lower(entry->d_name) == wanted) matches.emplace_back(entry->d_name);
  }
  closedir(dir);
  if (matches.empty()) return {};
  // readdir promises no order, so taking the smallest name keeps the choice repeatable: "README"
  // wins over "Readme" because 'E' sorts before 'e'.
  return *std::min_element(matches.begin(), matches.end());
}

struct Resolution {
  std::string path;     // the resolved name
  bool found = false;   // every part exists
  size_t last_start = 0;  // where the last part begins in `path`
};

// Rebuilds the path with each part spelled as on disk until one is missing; the rest is copied as
// given. With only "data" on disk, "Data/NEW.DBF" becomes "data/NEW.DBF", found is false and
// last_start is 5, the length of "data/".
Resolution Resolve(const std::string& name) {
  Resolution result;
  if (name.empty()) return result;
  if (Exists(name)) {
    result.path = name;
    result.found = true;
    result.last_start = name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1;
    return result;
  }
  std::string path = name[0] == '/' ? "/" : "";
  size_t pos = name[0] == '/' ? 1 : 0;
  bool found = true;
  while (pos <= name.size()) {
    size_t end = name.find('/', pos);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(pos, end - pos);
    const bool last = end == name.size();
    if (part.empty()) {
      // A trailing slash leaves an empty last part, so NameForNewFile then has nothing to lower.
      if (last) result.last_start = path.size();
    } else {
      const size_t start = path.size();
      std::string match;
      if (found) {
        if (Exists(path + part)) {
          match = part;
        } else {
          match = FindEntry(path, part);
        }
      }
      if (match.empty()) {
        found = false;
        match = part;
      }
      path += match;
      if (last) result.last_start = start;
    }
    if (last) break;
    path += '/';
    pos = end + 1;
  }
  result.path = path;
  result.found = found;
  return result;
}

}  // namespace

std::string ResolveExistingName(const std::string& name) {
  Resolution resolved = Resolve(name);
  return resolved.found ? resolved.path : name;
}

std::string NameForNewFile(const std::string& name) {
  Resolution resolved = Resolve(name);
  if (resolved.found || resolved.path.empty()) return resolved.path;
  // A missing directory above the last part keeps the case it was given.
  return resolved.path.substr(0, resolved.last_start) + Lower(resolved.path.substr(resolved.last_start));
}

std::optional<std::string> HostPath(std::string_view path) {
  std::string turned(path);
  std::replace(turned.begin(), turned.end(), '\\', '/');
  if (turned.size() < 2 || turned[1] != ':') return turned;

  const char letter = turned[0];
  const bool is_letter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
  if (!is_letter) return std::nullopt;
  const char upper = static_cast<char>(letter >= 'a' ? letter - 'a' + 'A' : letter);
  const std::string variable = std::string("GVN_DRIVE_") + upper;
  const char* drive = std::getenv(variable.c_str());
  if ((drive == nullptr || *drive == '\0') && upper == 'C') drive = std::getenv("HOME");
  if (drive == nullptr || *drive == '\0') return std::nullopt;

  // The drive's directory without its own trailing slashes ("/" stays "/"), then the rest of the
  // path below it: "C:" and "C:\" are the directory itself, "C:GVN" and "C:\GVN" the same place.
  std::string root = drive;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  std::string rest = turned.substr(2);
  if (rest.empty()) return root;
  if (rest.front() != '/') rest.insert(rest.begin(), '/');
  // With GVN_DRIVE_D set to "/mnt/d/", "d:games" gives root "/mnt/d" and rest "/games". A root of
  // "/" is left out so that the result does not start with two slashes.
  return root == "/" ? rest : root + rest;
}

// ---------------------------------------------------------------------------------------------
// File services.

namespace {

// Call it before anything else can change errno. The -EIO fallback keeps the result negative, so a
// failure cannot pass for a descriptor or a count.
int Failure() { return errno > 0 ? -errno : -EIO; }

class SystemServices : public FileServices {
 public:
  int OpenForReading(const std::string& path) override {
    const int file = open(ResolveExistingName(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return Failure();
    struct stat info {};
    // Opening a directory with O_RDONLY succeeds, so the type is checked afterwards. The error is
    // worked out before close, which may overwrite errno.
    if (fstat(file, &info) != 0 || S_ISDIR(info.st_mode)) {
      const int error = S_ISDIR(info.st_mode) ? -EISDIR : Failure();
      close(file);
      return error;
    }
    return file;
  }
  int CreateNew(const std::string& path) override {
    // O_EXCL makes this fail with EEXIST when NameForNewFile returned an existing file's name.
    const int file = open(NameForNewFile(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return file < 0 ? Failure() : file;
  }
  int64_t Read(int file, void* data, size_t size) override {
    for (;;) {
      const ssize_t got = read(file, data, size);
      if (got >= 0) return got;
      if (errno != EINTR) return Failure();
    }
  }
  int64_t Write(int file, const void* data, size_t size) override {
    const auto* bytes = static_cast<const char*>(data);
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from `done`. An error after some
    // bytes is not returned here; the caller must compare the count with `size`.
    while (done < size) {
      const ssize_t put = write(file, bytes + done, size - done);
      if (put < 0 && errno == EINTR) continue;
      // A full disk takes part of the bytes and refuses the rest: report the part.
      if (put <= 0) return done > 0 ? static_cast<int64_t>(done) : (put < 0 ? Failure() : -ENOSPC);
      done += static_cast<size_t>(put);
    }
    return static_cast<int64_t>(done);
  }
  int Close(int file) override { return close(file) == 0 ? 0 : Failure(); }
  int Describe(int file, FileFacts& facts) override {
    struct stat info {};
    if (fstat(file, &info) != 0) return Failure();
    facts.size = static_cast<uint64_t>(info.st_size);
    facts.modified_seconds = info.st_mtim.tv_sec;
    facts.modified_nanoseconds = static_cast<int32_t>(info.st_mtim.tv_nsec);
    facts.permissions = info.st_mode & 0777;
    return 0;
  }
  int SetDateAndPermissions(int file, const FileFacts& facts) override {
    if (fchmod(file, facts.permissions & 0777) != 0) return Failure();
    // The first entry is the access time, which UTIME_OMIT leaves alone.
    const timespec times[2] = {{0, UTIME_OMIT}, {facts.modified_seconds, facts.modified_nanoseconds}};
    return futimens(file, times) == 0 ? 0 : Failure();
  }
  int Remove(const std::string& path) override {
    return unlink(ResolveExistingName(path).c_str()) == 0 ? 0 : Failure();
  }
  int MakeDirectory(const std::string& path) override {
    // The directories above are found without regard to case; the new one keeps the given name.
    return mkdir(Resolve(path).path.c_str(), 0777) == 0 ? 0 : Failure();
  }
  PathKind KindOf(const std::string& path) override {
    struct stat info {};
    // stat follows links, unlike Exists: a link to a directory is a Directory, a dangling one is
    // Missing.
    if (path.empty() || stat(ResolveExistingName(path).c_str(), &info) != 0) return PathKind::Missing;
    return S_ISDIR(info.st_mode) ? PathKind::Directory : PathKind::File;
  }
};

FileServices* current_services = nullptr;  // nullptr: the system's

}  // namespace

FileServices& SystemFileServices() {
  // Not deleted, so the reference stays valid for code that runs during program exit.
  static SystemServices* const services = new SystemServices;
  return *services;
}
FileServices& CurrentFileServices() { return current_services ? *current_services : SystemFileServices(); }
void SetFileServices(FileServices* services) { current_services = services; }

std::string ErrorText(int error) { return std::strerror(error < 0 ? -error : error); }

}  // namespace platform
