// The season directory's lock as another program (gvn_135) takes and drops it: a descriptor of
// its own on the current directory, which flock treats as a stranger.
#pragma once
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace serve_test {

class OtherProgram {
 public:
  OtherProgram() : fd_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~OtherProgram() { ::close(fd_); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  bool TryLock() { return ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
  // Waits as long as it takes, as a program opening a table does.
  void Lock() { ::flock(fd_, LOCK_EX); }
  void Unlock() { ::flock(fd_, LOCK_UN); }

 private:
  int fd_;
};

}  // namespace serve_test
