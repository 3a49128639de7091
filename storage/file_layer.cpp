#include "storage/file_layer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace storage {
namespace {

// A mapping reaches past the end of the file by at least this much (and at least the file's own
// size), so a growing table is remapped only now and then. Pages past the end are never touched:
// the mapping only serves bytes below the size the process knows.
constexpr uint64_t kMinSpareBytes = uint64_t{1} << 20;

// One open file, shared by every handle on it.
struct SharedFile {
  const uint8_t* map = nullptr;  // read-only, MAP_SHARED; nullptr when mapping failed
  uint64_t capacity = 0;         // length of the mapping
  uint64_t size = 0;             // the file's size as this process knows it
  int users = 0;
  bool unmappable = false;
  std::pair<dev_t, ino_t> key{};

  ~SharedFile() { Unmap(); }
  void Unmap() {
    if (map) munmap(const_cast<uint8_t*>(map), capacity);
    map = nullptr;
    capacity = 0;
  }
  // Maps the file again when its known size has outgrown the mapping.
  void EnsureMapped(int file) {
    if (unmappable || (map && size <= capacity)) return;
    Unmap();
    const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    const uint64_t wanted = (size + std::max(size, kMinSpareBytes) + page - 1) / page * page;
    void* at = wanted > SIZE_MAX ? MAP_FAILED
                                 : mmap(nullptr, static_cast<size_t>(wanted), PROT_READ, MAP_SHARED, file, 0);
    if (at == MAP_FAILED) {
      unmappable = true;  // from now on every read of this file is a pread
      return;
    }
    map = static_cast<const uint8_t*>(at);
    capacity = wanted;
  }
  // Takes the size from the file itself; used on opening and before a read past the known end.
  void Refresh(int file) {
    struct stat info {};
    if (fstat(file, &info) == 0) size = static_cast<uint64_t>(info.st_size);
    EnsureMapped(file);
  }
};

class PosixFiles : public FileLayer {
 public:
  int OpenReadWrite(const std::string& path) override {
    return Register(open(path.c_str(), O_RDWR | O_CLOEXEC));
  }
  int Create(const std::string& path) override {
    // O_TRUNC may empty a file other handles have open; registering refreshes their size to 0.
    return Register(open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  }
  int64_t ReadAt(int file, void* data, size_t size, uint64_t offset) override {
    std::lock_guard lock(mutex_);
    SharedFile* shared = Find(file);
    if (!shared || offset > static_cast<uint64_t>(INT64_MAX) - size) return -1;
    if (shared->map && offset + size > std::min(shared->size, shared->capacity)) shared->Refresh(file);
    if (!shared->map) return Transfer(file, data, size, offset, false);
    if (offset >= shared->size) return 0;
    const uint64_t count = std::min<uint64_t>(size, shared->size - offset);
    if (count > 0) std::memcpy(data, shared->map + offset, static_cast<size_t>(count));
    return static_cast<int64_t>(count);
  }
  int64_t WriteAt(int file, const void* data, size_t size, uint64_t offset) override {
    std::lock_guard lock(mutex_);
    SharedFile* shared = Find(file);
    if (!shared) return -1;
    const int64_t done = Transfer(file, const_cast<void*>(data), size, offset, true);
    // The mapping sees the new bytes through the page cache; only the known size moves.
    if (done > 0) shared->size = std::max(shared->size, offset + static_cast<uint64_t>(done));
    return done;
  }
  bool Resize(int file, uint64_t size) override {
    std::lock_guard lock(mutex_);
    SharedFile* shared = Find(file);
    if (!shared || size > static_cast<uint64_t>(INT64_MAX) || ftruncate(file, static_cast<off_t>(size)) != 0) {
      return false;
    }
    // A cut leaves the mapping in place; nothing at or past the new size is read from it again.
    shared->size = size;
    return true;
  }
  void Close(int file) override {
    std::lock_guard lock(mutex_);
    SharedFile* shared = Find(file);
    if (!shared) return;
    handles_[static_cast<size_t>(file)].reset();
    if (--shared->users == 0) by_identity_.erase(shared->key);
    close(file);
  }

 private:
  int Register(int file) {
    if (file < 0) return -1;
    struct stat info {};
    if (fstat(file, &info) != 0) {
      close(file);
      return -1;
    }
    std::lock_guard lock(mutex_);
    const std::pair<dev_t, ino_t> key{info.st_dev, info.st_ino};
    std::shared_ptr<SharedFile>& shared = by_identity_[key];
    if (!shared) {
      shared = std::make_shared<SharedFile>();
      shared->key = key;
    }
    ++shared->users;
    shared->Refresh(file);
    const auto index = static_cast<size_t>(file);
    if (handles_.size() <= index) handles_.resize(index + 1);
    handles_[index] = shared;
    return file;
  }

  SharedFile* Find(int file) const {
    if (file < 0 || static_cast<size_t>(file) >= handles_.size()) return nullptr;
    return handles_[static_cast<size_t>(file)].get();
  }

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

  std::mutex mutex_;
  std::map<std::pair<dev_t, ino_t>, std::shared_ptr<SharedFile>> by_identity_;
  std::vector<std::shared_ptr<SharedFile>> handles_;  // indexed by file descriptor
};

FileLayer* current = nullptr;  // nullptr: the system layer

}  // namespace

// Never destroyed, so a table closed by a static destructor still finds its file.
FileLayer& SystemFiles() {
  static PosixFiles* const files = new PosixFiles;
  return *files;
}
FileLayer& CurrentFileLayer() { return current ? *current : SystemFiles(); }
void SetFileLayer(FileLayer* layer) { current = layer; }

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
