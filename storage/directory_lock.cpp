#include "storage/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

namespace storage {

namespace {

std::mutex& CountLock() {
  static std::mutex lock;
  return lock;
}
int holds = 0;
int locked_directory = -1;  // the descriptor flock holds while holds > 0

int OpenDirectory(const std::string& directory) {
  return ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// A wait for the lock of another program, in small steps until the deadline (flock itself has no
// time limit); nothing as a deadline waits as long as it takes.
bool Take(const std::string& directory,
          std::optional<std::chrono::steady_clock::time_point> deadline) {
  const int fd = OpenDirectory(directory);
  if (fd < 0) return false;
  for (;;) {
    const int result = ::flock(fd, deadline ? LOCK_EX | LOCK_NB : LOCK_EX);
    if (result == 0) {
      locked_directory = fd;
      return true;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || !deadline || std::chrono::steady_clock::now() >= *deadline) {
      ::close(fd);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool Hold(const std::string& directory,
          std::optional<std::chrono::steady_clock::time_point> deadline) {
  std::lock_guard<std::mutex> guard(CountLock());
  if (holds == 0 && !Take(directory, deadline)) return false;
  ++holds;
  return true;
}

}  // namespace

bool HoldDirectory(const std::string& directory) { return Hold(directory, std::nullopt); }

bool HoldDirectoryFor(const std::string& directory, std::chrono::milliseconds limit) {
  return Hold(directory, std::chrono::steady_clock::now() + limit);
}

void ReleaseDirectory() {
  std::lock_guard<std::mutex> guard(CountLock());
  if (holds == 0) return;
  if (--holds == 0) {
    ::close(locked_directory);  // closing the only descriptor drops the lock
    locked_directory = -1;
  }
}

int DirectoryHolds() {
  std::lock_guard<std::mutex> guard(CountLock());
  return holds;
}

std::string DirectoryOf(const std::string& file_name) {
  const size_t slash = file_name.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return file_name.substr(0, slash);
}

std::optional<DirectoryHold> DirectoryHold::TryFor(const std::string& directory,
                                                   std::chrono::milliseconds limit) {
  if (!HoldDirectoryFor(directory, limit)) return std::nullopt;
  return DirectoryHold();
}

}  // namespace storage
