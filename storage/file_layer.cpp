#include "storage/file_layer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace storage {
namespace {

class PosixFiles : public FileLayer {
 public:
  int OpenReadWrite(const std::string& path) override { return open(path.c_str(), O_RDWR | O_CLOEXEC); }
  int Create(const std::string& path) override {
    return open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  }
  int64_t ReadAt(int file, void* data, size_t size, uint64_t offset) override {
    return Transfer(file, data, size, offset, false);
  }
  int64_t WriteAt(int file, const void* data, size_t size, uint64_t offset) override {
    return Transfer(file, const_cast<void*>(data), size, offset, true);
  }
  bool Resize(int file, uint64_t size) override {
    return file >= 0 && ftruncate(file, static_cast<off_t>(size)) == 0;
  }
  void Close(int file) override {
    if (file >= 0) close(file);
  }

 private:
  // Loops over partial transfers; stops at the end of the file or at an error.
  static int64_t Transfer(int file, void* data, size_t size, uint64_t offset, bool write) {
    if (file < 0 || offset > static_cast<uint64_t>(INT64_MAX) - size) return -1;
    auto* bytes = static_cast<char*>(data);
    size_t done = 0;
    while (done < size) {
      const off_t at = static_cast<off_t>(offset + done);
      const ssize_t n = write ? pwrite(file, bytes + done, size - done, at)
                              : pread(file, bytes + done, size - done, at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(done);
  }
};

PosixFiles system_files;
FileLayer* current = &system_files;

}  // namespace

FileLayer& SystemFiles() { return system_files; }
FileLayer& CurrentFileLayer() { return *current; }
void SetFileLayer(FileLayer* layer) { current = layer ? layer : &system_files; }

void FaultyFileLayer::FailAt(Op op, int nth, bool persistent) {
  State& state = state_[Index(op)];
  state.fail_at = nth > 0 ? state.calls + nth : 0;
  state.persistent = persistent;
}

bool FaultyFileLayer::ShouldFail(Op op) {
  State& state = state_[Index(op)];
  ++state.calls;
  const bool fail = state.fail_at > 0 &&
                    (state.persistent ? state.calls >= state.fail_at : state.calls == state.fail_at);
  if (fail) ++state.fired;
  return fail;
}

int FaultyFileLayer::OpenReadWrite(const std::string& path) {
  return ShouldFail(Op::Open) ? -1 : inner_.OpenReadWrite(path);
}

int FaultyFileLayer::Create(const std::string& path) {
  return ShouldFail(Op::Create) ? -1 : inner_.Create(path);
}

int64_t FaultyFileLayer::ReadAt(int file, void* data, size_t size, uint64_t offset) {
  return inner_.ReadAt(file, data, ShouldFail(Op::Read) ? size / 2 : size, offset);
}

int64_t FaultyFileLayer::WriteAt(int file, const void* data, size_t size, uint64_t offset) {
  return inner_.WriteAt(file, data, ShouldFail(Op::Write) ? size / 2 : size, offset);
}

bool FaultyFileLayer::Resize(int file, uint64_t size) {
  return ShouldFail(Op::Resize) ? false : inner_.Resize(file, size);
}

}  // namespace storage
