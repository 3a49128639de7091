#include "storage/file_layer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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
  bool Close(int file) override {
    std::lock_guard lock(mutex_);
    SharedFile* shared = Find(file);
    if (!shared) return false;
    handles_[static_cast<size_t>(file)].reset();
    if (--shared->users == 0) by_identity_.erase(shared->key);
    // Linux releases the descriptor even when close fails; an EINTR loses nothing written.
    return close(file) == 0 || errno == EINTR;
  }
  int64_t Size(int file) override {
    std::lock_guard lock(mutex_);
    SharedFile* shared = Find(file);
    if (!shared) return -1;
    shared->Refresh(file);
    return static_cast<int64_t>(shared->size);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return std::rename(from.c_str(), to.c_str()) == 0;
  }
  bool Remove(const std::string& path) override { return unlink(path.c_str()) == 0; }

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

bool FaultyFileLayer::Close(int file) {
  const bool fail = ShouldFail(Op::Close);
  return inner_.Close(file) && !fail;
}

bool FaultyFileLayer::Rename(const std::string& from, const std::string& to) {
  return ShouldFail(Op::Rename) ? false : inner_.Rename(from, to);
}

// --- Files in memory -----------------------------------------------------------------------------

void MemoryFiles::Put(const std::string& path, std::span<const uint8_t> bytes) {
  names_[path] = std::make_shared<Bytes>(bytes.begin(), bytes.end());
}

std::optional<MemoryFiles::Bytes> MemoryFiles::Get(const std::string& path) const {
  const auto found = names_.find(path);
  if (found == names_.end()) return std::nullopt;
  return *found->second;
}

std::vector<std::string> MemoryFiles::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : names_) names.push_back(name);
  return names;
}

int MemoryFiles::OpenHandles() const {
  return static_cast<int>(std::count_if(handles_.begin(), handles_.end(),
                                        [](const auto& bytes) { return bytes != nullptr; }));
}

uint64_t MemoryFiles::BytesHeld() const {
  std::vector<const Bytes*> seen;
  uint64_t held = 0;
  auto count = [&](const std::shared_ptr<Bytes>& bytes) {
    if (!bytes || std::find(seen.begin(), seen.end(), bytes.get()) != seen.end()) return;
    seen.push_back(bytes.get());
    held += bytes->size();
  };
  for (const auto& [name, bytes] : names_) count(bytes);
  for (const auto& bytes : handles_) count(bytes);
  return held;
}

uint64_t MemoryFiles::FreeBytes() const {
  const uint64_t held = BytesHeld();
  return held < capacity_ ? capacity_ - held : 0;
}

int MemoryFiles::AddHandle(std::shared_ptr<Bytes> bytes) {
  const auto free = std::find(handles_.begin(), handles_.end(), nullptr);
  if (free != handles_.end()) {
    *free = std::move(bytes);
    return static_cast<int>(free - handles_.begin());
  }
  handles_.push_back(std::move(bytes));
  return static_cast<int>(handles_.size() - 1);
}

MemoryFiles::Bytes* MemoryFiles::Find(int file) const {
  if (file < 0 || static_cast<size_t>(file) >= handles_.size()) return nullptr;
  return handles_[static_cast<size_t>(file)].get();
}

int MemoryFiles::OpenReadWrite(const std::string& path) {
  const auto found = names_.find(path);
  return found == names_.end() ? -1 : AddHandle(found->second);
}

int MemoryFiles::Create(const std::string& path) {
  std::shared_ptr<Bytes>& bytes = names_[path];
  if (bytes) {
    bytes->clear();  // emptied for every handle already open on it, as O_TRUNC does
  } else {
    bytes = std::make_shared<Bytes>();
  }
  return AddHandle(bytes);
}

int64_t MemoryFiles::ReadAt(int file, void* data, size_t size, uint64_t offset) {
  const Bytes* bytes = Find(file);
  if (!bytes) return -1;
  if (offset >= bytes->size()) return 0;
  const size_t count = std::min<uint64_t>(size, bytes->size() - offset);
  if (count > 0) std::memcpy(data, bytes->data() + offset, count);
  return static_cast<int64_t>(count);
}

int64_t MemoryFiles::WriteAt(int file, const void* data, size_t size, uint64_t offset) {
  Bytes* bytes = Find(file);
  if (!bytes || offset > static_cast<uint64_t>(INT64_MAX) - size) return -1;
  // The file may grow only into the free room; a write that reaches past it moves what fits.
  const uint64_t end = std::min<uint64_t>(offset + size, bytes->size() + FreeBytes());
  if (end <= offset) return 0;
  const size_t count = static_cast<size_t>(end - offset);
  if (end > bytes->size()) bytes->resize(static_cast<size_t>(end));
  std::memcpy(bytes->data() + offset, data, count);
  return static_cast<int64_t>(count);
}

bool MemoryFiles::Resize(int file, uint64_t size) {
  Bytes* bytes = Find(file);
  if (!bytes || (size > bytes->size() && size - bytes->size() > FreeBytes())) return false;
  bytes->resize(static_cast<size_t>(size));
  return true;
}

bool MemoryFiles::Close(int file) {
  if (!Find(file)) return false;
  handles_[static_cast<size_t>(file)].reset();
  return true;
}

int64_t MemoryFiles::Size(int file) {
  const Bytes* bytes = Find(file);
  return bytes ? static_cast<int64_t>(bytes->size()) : -1;
}

bool MemoryFiles::Rename(const std::string& from, const std::string& to) {
  const auto found = names_.find(from);
  if (found == names_.end()) return false;
  if (from == to) return true;
  std::shared_ptr<Bytes> bytes = found->second;
  names_.erase(found);
  names_[to] = std::move(bytes);
  return true;
}

bool MemoryFiles::Remove(const std::string& path) { return names_.erase(path) == 1; }

}  // namespace storage
