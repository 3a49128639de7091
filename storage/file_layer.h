// The file services the table engine and the season's text files use, behind one swappable
// interface so tests can make any read, write, cut, open, create, flush, close or rename fail,
// and fuzzers can keep every file in memory. There is no user-space buffer that can go stale:
// writes go straight to the file (pwrite) and reads come from it (pread), so a read always sees
// every write made before it through any table object on the same file, and a file cut short by
// another program only reads short.
//
// ReplaceFile is the one way a file is replaced whole: a new file beside it, flushed, renamed
// over it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace storage {

class FileLayer {
 public:
  virtual ~FileLayer() = default;
  // Handles are small non-negative numbers; -1 means failure.
  virtual int OpenReadWrite(const std::string& path) = 0;
  // Creates the file, or empties an existing one, for reading and writing. A symbolic link of
  // that name is not followed: the create fails.
  virtual int Create(const std::string& path) = 0;
  // Creates a file that does not exist yet, for reading and writing; fails when the name is
  // taken by anything, a symbolic link included.
  virtual int CreateNew(const std::string& path) = 0;
  // Bytes transferred (fewer at the end of the file or on failure), or -1.
  virtual int64_t ReadAt(int file, void* data, size_t size, uint64_t offset) = 0;
  virtual int64_t WriteAt(int file, const void* data, size_t size, uint64_t offset) = 0;
  virtual bool Resize(int file, uint64_t size) = 0;
  // The handle is gone either way; false when the system reports that bytes written through it
  // may not have reached the file.
  virtual bool Close(int file) = 0;
  // The file's size in bytes, or -1.
  virtual int64_t Size(int file) = 0;
  // Waits until the bytes written through the handle are on the disk; false when they may not be.
  virtual bool Sync(int file) = 0;
  // Makes the names in a directory ("" for the current one) durable after a rename.
  virtual bool SyncDirectory(const std::string& directory) = 0;
  // What the name is, without following a symbolic link.
  enum class Kind { Missing, Regular, Other };
  virtual Kind KindOf(const std::string& path) = 0;
  // Gives the file `from` the name `to` in one step, replacing a file of that name.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // False when there is no such file or it cannot be removed.
  virtual bool Remove(const std::string& path) = 0;
};

// The real file system. Failures leave the system's error number in errno.
FileLayer& SystemFiles();
// The layer the engine uses; tests install their own (not owned), nullptr restores SystemFiles.
FileLayer& CurrentFileLayer();
void SetFileLayer(FileLayer* layer);

// A count of the changes made to files through any layer of this process: every write, resize
// and create (which empties an existing file) of the system's and the memory layers, and every
// memory file put. Bytes read earlier may be used again only while the count has not moved.
uint64_t FileChanges();
// Counts one change; a layer of its own that changes files without an inner layer calls it.
void NoteFileChange();

// Wraps another layer and makes chosen calls fail: the nth call of a kind from now on, once or
// from then on. A failed read or write moves half the bytes (a short transfer); a failed open,
// create, resize, flush or rename fails outright, leaving the files as they were; a failed close
// closes the file and reports failure. An injected failure leaves EIO in errno. fired() counts
// the faults that actually happened.
class FaultyFileLayer : public FileLayer {
 public:
  enum class Op { Open, Create, Read, Write, Resize, Close, Rename, CreateNew, Sync, Count };

  explicit FaultyFileLayer(FileLayer& inner) : inner_(inner) {}
  void FailAt(Op op, int nth, bool persistent = false);
  int calls(Op op) const { return state_[Index(op)].calls; }
  int fired(Op op) const { return state_[Index(op)].fired; }

  int OpenReadWrite(const std::string& path) override;
  int Create(const std::string& path) override;
  int CreateNew(const std::string& path) override;
  int64_t ReadAt(int file, void* data, size_t size, uint64_t offset) override;
  int64_t WriteAt(int file, const void* data, size_t size, uint64_t offset) override;
  bool Resize(int file, uint64_t size) override;
  bool Close(int file) override;
  int64_t Size(int file) override { return inner_.Size(file); }
  bool Sync(int file) override;
  bool SyncDirectory(const std::string& directory) override { return inner_.SyncDirectory(directory); }
  Kind KindOf(const std::string& path) override { return inner_.KindOf(path); }
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override { return inner_.Remove(path); }

 private:
  struct State {
    int calls = 0;
    int fail_at = 0;  // 0: never
    bool persistent = false;
    int fired = 0;
  };
  static size_t Index(Op op) { return static_cast<size_t>(op); }
  bool ShouldFail(Op op);

  FileLayer& inner_;
  State state_[static_cast<size_t>(Op::Count)];
};

// Files held in memory, answering as the real layer does: a read past the end is short, a write
// past it fills the gap with zero bytes, every handle on a file shares its bytes, and a file
// renamed or removed while open stays readable and writable through its open handles. Names are
// taken as given. The capacity is a disk of that size shared by all files: a write that does not
// fit moves the bytes that do (a full disk, ENOSPC in errno), and a resize that does not fit
// fails. Flushing always succeeds; every file is a regular one.
class MemoryFiles : public FileLayer {
 public:
  using Bytes = std::vector<uint8_t>;
  static constexpr uint64_t kDefaultCapacity = uint64_t{64} << 20;

  explicit MemoryFiles(uint64_t capacity = kDefaultCapacity) : capacity_(capacity) {}
  // Creates or replaces a file holding `bytes`, whatever the capacity.
  void Put(const std::string& path, std::span<const uint8_t> bytes);
  // The bytes of a named file; nothing when there is no such file.
  std::optional<Bytes> Get(const std::string& path) const;
  std::vector<std::string> Names() const;
  int OpenHandles() const;
  uint64_t BytesHeld() const;
  void SetCapacity(uint64_t capacity) { capacity_ = capacity; }

  int OpenReadWrite(const std::string& path) override;
  int Create(const std::string& path) override;
  int CreateNew(const std::string& path) override;
  int64_t ReadAt(int file, void* data, size_t size, uint64_t offset) override;
  int64_t WriteAt(int file, const void* data, size_t size, uint64_t offset) override;
  bool Resize(int file, uint64_t size) override;
  bool Close(int file) override;
  int64_t Size(int file) override;
  bool Sync(int file) override { return Find(file) != nullptr; }
  bool SyncDirectory(const std::string&) override { return true; }
  Kind KindOf(const std::string& path) override { return names_.count(path) ? Kind::Regular : Kind::Missing; }
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;

 private:
  int AddHandle(std::shared_ptr<Bytes> bytes);
  Bytes* Find(int file) const;
  // Room left for growth: the capacity less the bytes of every named or open file.
  uint64_t FreeBytes() const;

  uint64_t capacity_;
  std::map<std::string, std::shared_ptr<Bytes>> names_;
  std::vector<std::shared_ptr<Bytes>> handles_;  // by handle; null once closed
};

// ---------------------------------------------------------------------------------------------
// Replacing a file whole.

// Why a replacement failed: the step, the file it was done to, and the error number (errno) the
// step left; empty steps when it succeeded.
struct ReplaceOutcome {
  std::string step;  // "create", "write", "flush", "close", "rename"; "" when it succeeded
  std::string file;
  int error = 0;
  explicit operator bool() const { return step.empty(); }
  // "cannot write schedule.dbf.new: No space left on device"
  std::string Describe() const;
};

// Replaces the file `name`, taken as given, by new content, all or nothing: NAME.new is created exclusively, without following a link (an
// existing regular NAME.new, left by an earlier run, is removed first; a link or anything else of
// that name is refused), `write` fills it, it is flushed to the disk and renamed over NAME, and
// the directory is flushed. `write` gets the new file's name and an open handle on it, and may
// write through the handle or open the file by name itself (the table engine does); it answers
// whether the content is complete. On any failure NAME stays as it was and NAME.new is removed.
// Goes through the current file layer, so every step's faults can be injected.
ReplaceOutcome ReplaceFile(const std::string& name,
                           const std::function<bool(const std::string& new_name, int file)>& write);
// The same with the whole content in hand.
ReplaceOutcome ReplaceFile(const std::string& name, std::span<const uint8_t> bytes);
// The name of the new file that ReplaceFile writes beside `name`: NAME.new.
std::string ReplacementName(const std::string& name);

}  // namespace storage
