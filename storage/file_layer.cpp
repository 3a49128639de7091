/*
 * Carries file access over system calls, through a wrapper that fails chosen calls on request, or
 * on byte vectors in memory, and builds the whole-file replacement on top of whichever layer is
 * current. A replacement is written to a second name, flushed and closed, and only then renamed
 * over the old file, so a failure before the rename leaves the old content as it was. Errors
 * travel in errno, so the order of calls after a failure matters throughout. A process-wide
 * counter notes changes to content.
 */
#include "storage/file_layer.h"

#include "storage/directory_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace storage {
namespace {

// Where the system lacks O_NOFOLLOW nothing changes; Linux has it.
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif

// Handles are the system's file descriptors. Reads and writes go straight to the file with
// pread and pwrite: nothing is mapped, so a file cut short by another program while it is open
// here reads short instead of faulting.
class PosixFiles : public FileLayer {
 public:
  // Without O_CREAT a missing file is an error here and is not made.
  int OpenReadWrite(const std::string& path) override {
    return open(path.c_str(), O_RDWR | O_CLOEXEC);
  }
  // Empties a file that exists. The change is noted before the open, so a failed attempt counts as
  // well.
  int Create(const std::string& path) override {
    NoteFileChange();
    return open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  }
  // O_EXCL makes the open fail with EEXIST when the name is taken, so existing content is never
  // emptied through this call.
  int CreateNew(const std::string& path) override {
    return open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  }
  int64_t ReadAt(int file, void* data, size_t size, uint64_t offset) override {
    return Transfer(file, data, size, offset, false);
  }
  int64_t WriteAt(int file, const void* data, size_t size, uint64_t offset) override {
    NoteFileChange();
    // The const_cast is sound because Transfer only reads the buffer when its last argument is
    // true.
    return Transfer(file, const_cast<void*>(data), size, offset, true);
  }
  bool Resize(int file, uint64_t size) override {
    NoteFileChange();
    // A size above INT64_MAX would turn negative as an off_t, so it is refused before the cast.
    return size <= static_cast<uint64_t>(INT64_MAX) && ftruncate(file, static_cast<off_t>(size)) == 0;
  }
  // The close is not tried again after EINTR: the number may already belong to a file another
  // thread has just opened.
  bool Close(int file) override {
    if (file < 0) return false;
    // Linux releases the descriptor even when close fails; an EINTR loses nothing written.
    return close(file) == 0 || errno == EINTR;
  }
  int64_t Size(int file) override {
    struct stat info {};
    return fstat(file, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
  }
  bool Sync(int file) override { return fsync(file) == 0; }
  // On Linux a rename is sure to survive a crash only once the directory holding the name is
  // flushed, which fsync of the file does not do.
  bool SyncDirectory(const std::string& directory) override {
    const int dir = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool synced = fsync(dir) == 0;
    close(dir);
    return synced;
  }
  Kind KindOf(const std::string& path) override {
    struct stat info {};
    // lstat judges a link itself, not its target, so a link is Other. A failure other than ENOENT
    // is Other too, which makes WriteReplacement stop instead of taking the name as free.
    if (lstat(path.c_str(), &info) != 0) return errno == ENOENT ? Kind::Missing : Kind::Other;
    return S_ISREG(info.st_mode) ? Kind::Regular : Kind::Other;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return std::rename(from.c_str(), to.c_str()) == 0;
  }
  bool Remove(const std::string& path) override { return unlink(path.c_str()) == 0; }

 private:
  // Loops over partial transfers; stops at the end of the file or at an error, whose number
  // stays in errno (a write that moves nothing without one is a full disk).
  static int64_t Transfer(int file, void* data, size_t size, uint64_t offset, bool write) {
    if (file < 0 || offset > static_cast<uint64_t>(INT64_MAX) - size) {
      errno = EBADF;
      return -1;
    }
    auto* bytes = static_cast<char*>(data);
    size_t done = 0;
    // Each round goes on where the last one stopped: when 6 of 10 bytes at offset 100 have moved,
    // the next call asks for 4 at 106.
    while (done < size) {
      const off_t at = static_cast<off_t>(offset + done);
      const ssize_t n = write ? pwrite(file, bytes + done, size - done, at)
                              : pread(file, bytes + done, size - done, at);
      if (n < 0 && errno == EINTR) continue;
      if (n == 0 && write) errno = ENOSPC;
      // An error is -1 only when nothing has moved. After a partial transfer the caller gets the
      // short count, so it must compare the result with the size it asked for.
      if (n < 0 && done == 0) return -1;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(done);
  }
};

// Not owned: a layer set here must outlive its use. Handles belong to the layer that opened them,
// so switching while files are open leaves their numbers meaningless to the new one.
FileLayer* current = nullptr;  // nullptr: the system layer

std::atomic<uint64_t> changes{0};

}  // namespace

// The count only grows between calls, so two different readings mean a change was noted in
// between, though not that it succeeded.
uint64_t FileChanges() { return changes.load(std::memory_order_acquire); }
void NoteFileChange() { changes.fetch_add(1, std::memory_order_acq_rel); }

// Never destroyed, so a table closed by a static destructor still finds its file.
FileLayer& SystemFiles() {
  static PosixFiles* const files = new PosixFiles;
  return *files;
}
FileLayer& CurrentFileLayer() { return current ? *current : SystemFiles(); }
void SetFileLayer(FileLayer* layer) { current = layer; }

void FaultyFileLayer::FailAt(Op op, int nth, bool persistent) {
  State& state = state_[Index(op)];
  // nth counts from now, not from the first call ever: after 3 calls, an nth of 2 stores 5, and
  // the fifth call fails. Zero or less switches the failure off.
  state.fail_at = nth > 0 ? state.calls + nth : 0;
  state.persistent = persistent;
}

bool FaultyFileLayer::ShouldFail(Op op) {
  State& state = state_[Index(op)];
  // Calls are counted even when no failure is set, since FailAt builds on this number. A
  // persistent failure hits the chosen call and all later ones; otherwise just that one fails.
  ++state.calls;
  const bool fail = state.fail_at > 0 &&
                    (state.persistent ? state.calls >= state.fail_at : state.calls == state.fail_at);
  if (fail) {
    ++state.fired;
    errno = EIO;
  }
  return fail;
}

int FaultyFileLayer::OpenReadWrite(const std::string& path) {
  return ShouldFail(Op::Open) ? -1 : inner_.OpenReadWrite(path);
}

int FaultyFileLayer::Create(const std::string& path) {
  return ShouldFail(Op::Create) ? -1 : inner_.Create(path);
}

int FaultyFileLayer::CreateNew(const std::string& path) {
  return ShouldFail(Op::CreateNew) ? -1 : inner_.CreateNew(path);
}

int64_t FaultyFileLayer::ReadAt(int file, void* data, size_t size, uint64_t offset) {
  if (!ShouldFail(Op::Read)) return inner_.ReadAt(file, data, size, offset);
  // A failing read still moves half: of 100 bytes asked for, up to 50 arrive. errno is set after
  // the inner call, which may change it.
  const int64_t moved = inner_.ReadAt(file, data, size / 2, offset);
  errno = EIO;
  return moved;
}

int64_t FaultyFileLayer::WriteAt(int file, const void* data, size_t size, uint64_t offset) {
  if (!ShouldFail(Op::Write)) return inner_.WriteAt(file, data, size, offset);
  // The first half really reaches the file, so callers meet a torn write and not merely a refused
  // one.
  const int64_t moved = inner_.WriteAt(file, data, size / 2, offset);
  errno = EIO;
  return moved;
}

bool FaultyFileLayer::Sync(int file) { return ShouldFail(Op::Sync) ? false : inner_.Sync(file); }

bool FaultyFileLayer::SyncDirectory(const std::string& directory) {
  return ShouldFail(Op::SyncDirectory) ? false : inner_.SyncDirectory(directory);
}

bool FaultyFileLayer::Resize(int file, uint64_t size) {
  return ShouldFail(Op::Resize) ? false : inner_.Resize(file, size);
}

bool FaultyFileLayer::Close(int file) {
  const bool fail = ShouldFail(Op::Close);
  // The inner file is closed even when a failure is due, so the handle does not leak.
  const bool closed = inner_.Close(file);
  if (fail) errno = EIO;
  return closed && !fail;
}

bool FaultyFileLayer::Rename(const std::string& from, const std::string& to) {
  return ShouldFail(Op::Rename) ? false : inner_.Rename(from, to);
}

// --- Files in memory -----------------------------------------------------------------------------

void MemoryFiles::Put(const std::string& path, std::span<const uint8_t> bytes) {
  NoteFileChange();
  // The name gets a new byte vector; handles already open keep the old one, unlike after Create.
  // The capacity is not checked here.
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
  // Bytes are told apart by address, so a file with a name and two handles counts once. A removed
  // file still counts until its last handle closes, as an unlinked file does on disk.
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
  // Put can take the held bytes past the capacity; with 120 held of 100 this gives 0 where the
  // subtraction would wrap.
  return held < capacity_ ? capacity_ - held : 0;
}

int MemoryFiles::AddHandle(std::shared_ptr<Bytes> bytes) {
  // The lowest closed slot is used again, so a handle number kept after Close may later mean
  // another file.
  const auto free = std::find(handles_.begin(), handles_.end(), nullptr);
  if (free != handles_.end()) {
    *free = std::move(bytes);
    return static_cast<int>(free - handles_.begin());
  }
  handles_.push_back(std::move(bytes));
  return static_cast<int>(handles_.size() - 1);
}

// Null for a negative number, one past the table or a closed slot; the methods taking a handle
// rest on this check.
MemoryFiles::Bytes* MemoryFiles::Find(int file) const {
  if (file < 0 || static_cast<size_t>(file) >= handles_.size()) return nullptr;
  return handles_[static_cast<size_t>(file)].get();
}

int MemoryFiles::OpenReadWrite(const std::string& path) {
  const auto found = names_.find(path);
  // The handle shares the vector with the name, so writes through one handle show in every other
  // handle on the file.
  return found == names_.end() ? -1 : AddHandle(found->second);
}

int MemoryFiles::Create(const std::string& path) {
  NoteFileChange();
  std::shared_ptr<Bytes>& bytes = names_[path];
  if (bytes) {
    bytes->clear();  // emptied for every handle already open on it, as O_TRUNC does
  } else {
    bytes = std::make_shared<Bytes>();
  }
  return AddHandle(bytes);
}

int MemoryFiles::CreateNew(const std::string& path) {
  if (names_.count(path) != 0) {
    errno = EEXIST;
    return -1;
  }
  // The name is known to be absent, so Create makes a fresh vector and empties nothing.
  return Create(path);
}

int64_t MemoryFiles::ReadAt(int file, void* data, size_t size, uint64_t offset) {
  const Bytes* bytes = Find(file);
  if (!bytes) return -1;
  if (offset >= bytes->size()) return 0;
  // Clipped at the end of the file: 8 bytes asked for at offset 6 of a 10-byte file give 4.
  const size_t count = std::min<uint64_t>(size, bytes->size() - offset);
  if (count > 0) std::memcpy(data, bytes->data() + offset, count);
  return static_cast<int64_t>(count);
}

int64_t MemoryFiles::WriteAt(int file, const void* data, size_t size, uint64_t offset) {
  NoteFileChange();
  Bytes* bytes = Find(file);
  if (!bytes || offset > static_cast<uint64_t>(INT64_MAX) - size) return -1;
  // The file may grow only into the free room; a write that reaches past it moves what fits.
  const uint64_t end = std::min<uint64_t>(offset + size, bytes->size() + FreeBytes());
  // With 10 bytes in the file and 5 free, writing 8 at offset 10 ends at 15: 5 bytes move and
  // errno tells why the count is short.
  if (end < offset + size) errno = ENOSPC;
  if (end <= offset) return 0;
  const size_t count = static_cast<size_t>(end - offset);
  // Growing first fills any gap between the old end and the offset with zeros. It may also move
  // the storage, so data() must be taken afterwards.
  if (end > bytes->size()) bytes->resize(static_cast<size_t>(end));
  std::memcpy(bytes->data() + offset, data, count);
  return static_cast<int64_t>(count);
}

bool MemoryFiles::Resize(int file, uint64_t size) {
  NoteFileChange();
  Bytes* bytes = Find(file);
  if (!bytes) return false;
  // Only the growth is held against the free room, so shrinking always passes. Unlike a write, a
  // growth that does not fit changes nothing.
  if (size > bytes->size() && size - bytes->size() > FreeBytes()) {
    errno = ENOSPC;
    return false;
  }
  bytes->resize(static_cast<size_t>(size));
  return true;
}

bool MemoryFiles::Close(int file) {
  if (!Find(file)) return false;
  // The slot stays in the table as null, which keeps the other handle numbers valid and makes a
  // second Close return false.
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
  // This copy keeps the bytes alive while the old entry is erased. A file replaced at the new name
  // lives on for handles still open on it.
  std::shared_ptr<Bytes> bytes = found->second;
  names_.erase(found);
  names_[to] = std::move(bytes);
  return true;
}

bool MemoryFiles::Remove(const std::string& path) { return names_.erase(path) == 1; }

// --- Replacing a file whole ----------------------------------------------------------------------

std::string ReplaceOutcome::Describe() const {
  if (step.empty()) return {};
  // An error of 0 means the writer reported failure without a system error, which gives "cannot
  // write NAME.new: the content is incomplete".
  return "cannot " + step + " " + file + ": " + (error != 0 ? std::strerror(error) : "the content is incomplete");
}

std::string ReplacementName(const std::string& name) { return name + ".new"; }

ReplaceOutcome WriteReplacement(const std::string& name,
                                const std::function<bool(const std::string& new_name, int file)>& write) {
  // The new file is written under the season directory's lock, so another writer does not
  // interleave with it.
  const DirectoryHold hold = DirectoryHold::Wait(DirectoryOf(name));
  FileLayer& files = CurrentFileLayer();
  const std::string building = ReplacementName(name);
  // Takes errno at the moment it is called, so it must follow the failing call with nothing in
  // between.
  auto failed = [&](const char* step, const std::string& file) {
    return ReplaceOutcome{step, file, errno};
  };
  // A NAME.new that is there is what a killed run left: a regular file of ours, removed. Anything
  // else of that name (a link, a directory) is not ours to write through or to remove.
  switch (files.KindOf(building)) {
    case FileLayer::Kind::Missing: break;
    case FileLayer::Kind::Regular:
      if (!files.Remove(building)) return failed("remove", building);
      break;
    case FileLayer::Kind::Other:
      return ReplaceOutcome{"create", building, EEXIST};
  }
  // Exclusive creation also covers a file that appears after the check above: it fails here and is
  // not overwritten.
  const int file = files.CreateNew(building);
  if (file < 0) return failed("create", building);

  ReplaceOutcome outcome;
  bool complete = false;
  try {
    // Cleared so that an old error is not blamed for a writer that merely returns false.
    errno = 0;
    complete = write(building, file);
  } catch (...) {
    // An exception from the writer leaves neither an open handle nor a half-written file behind,
    // and the file at the final name is untouched.
    files.Close(file);
    files.Remove(building);
    throw;
  }
  if (!complete) {
    outcome = failed("write", building);
  } else if (!files.Sync(file)) {
    outcome = failed("flush", building);
  }
  // The file is closed in every case, but a close error is reported only when no earlier step
  // failed, so the first cause is kept.
  if (!files.Close(file) && outcome) outcome = failed("close", building);
  if (!outcome) {
    // Saved before Remove, which may change errno.
    const int error = errno;
    files.Remove(building);
    outcome.error = outcome.error != 0 ? outcome.error : error;
  }
  return outcome;
}

std::vector<ReplaceOutcome> PutInPlace(std::span<const std::string> names) {
  // Renamed under the directory's lock, so a program that holds it sees each file as before or
  // as after.
  const DirectoryHold hold = DirectoryHold::Wait(names.empty() ? "." : DirectoryOf(names.front()));
  FileLayer& files = CurrentFileLayer();
  std::vector<ReplaceOutcome> outcomes(names.size());
  std::vector<std::string> directories;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string building = ReplacementName(names[i]);
    if (!files.Rename(building, names[i])) {
      // errno is stored before the cleanup can change it. The old file stays for this name, and
      // the remaining names are still tried.
      outcomes[i] = ReplaceOutcome{"rename", building, errno};
      files.Remove(building);
      continue;
    }
    // Each directory is listed once, so a/x, a/y and b/z lead to two flushes after all the
    // renames.
    const std::string directory = DirectoryOf(names[i]);
    if (std::find(directories.begin(), directories.end(), directory) == directories.end())
      directories.push_back(directory);
  }
  // The new names are in place; a directory that cannot be flushed (some file systems refuse)
  // changes nothing the program could still undo.
  for (const std::string& directory : directories) files.SyncDirectory(directory);
  return outcomes;
}

ReplaceOutcome ReplaceFile(const std::string& name,
                           const std::function<bool(const std::string& new_name, int file)>& write) {
  // This hold spans both steps. The holds taken inside only add to the count, so the lock is not
  // dropped between writing and renaming.
  const DirectoryHold hold = DirectoryHold::Wait(DirectoryOf(name));
  if (ReplaceOutcome written = WriteReplacement(name, write); !written) return written;
  return PutInPlace(std::span(&name, 1)).front();
}

ReplaceOutcome ReplaceFile(const std::string& name, std::span<const uint8_t> bytes) {
  return ReplaceFile(name, [&](const std::string&, int file) {
    // A short write counts as failure, so a cut file is never renamed into place. Empty bytes
    // compare 0 with 0 and give an empty file.
    return CurrentFileLayer().WriteAt(file, bytes.data(), bytes.size(), 0) == static_cast<int64_t>(bytes.size());
  });
}

}  // namespace storage
