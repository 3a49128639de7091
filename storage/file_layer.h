// The file services the table engine uses, behind one swappable interface so tests can make any
// read, write, cut or open fail. There is no user-space buffer that can go stale: writes go
// straight to the file (pwrite), and the system layer reads through one read-only shared mapping
// per file, which sees every write at once because the page cache is shared; where a file
// cannot be mapped, reads fall back to pread. So a read always sees every write made before it
// through any table object on the same file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace storage {

class FileLayer {
 public:
  virtual ~FileLayer() = default;
  // Handles are small non-negative numbers; -1 means failure.
  virtual int OpenReadWrite(const std::string& path) = 0;
  // Creates the file, or empties an existing one, for reading and writing.
  virtual int Create(const std::string& path) = 0;
  // Bytes transferred (fewer at the end of the file or on failure), or -1.
  virtual int64_t ReadAt(int file, void* data, size_t size, uint64_t offset) = 0;
  virtual int64_t WriteAt(int file, const void* data, size_t size, uint64_t offset) = 0;
  virtual bool Resize(int file, uint64_t size) = 0;
  virtual void Close(int file) = 0;
};

// The real file system. Every handle on one file (same device and inode) shares one mapping and
// one idea of the file's size; the size follows every write and resize made through this layer
// and is checked again with fstat before a read past it. A file cut short by another program (or
// by this one without this layer) while it is open here is not defended against: a read of the
// vanished part may end the process with SIGBUS, as with other memory-mapped databases.
// One lock serialises the calls, so tables on different threads may use the layer at once.
FileLayer& SystemFiles();
// The layer the engine uses; tests install their own (not owned), nullptr restores SystemFiles.
FileLayer& CurrentFileLayer();
void SetFileLayer(FileLayer* layer);

// Wraps another layer and makes chosen calls fail: the nth call of a kind from now on, once or
// from then on. A failed read or write moves half the bytes (a short transfer); a failed open,
// create or resize fails outright. fired() counts the faults that actually happened.
class FaultyFileLayer : public FileLayer {
 public:
  enum class Op { Open, Create, Read, Write, Resize, kCount };

  explicit FaultyFileLayer(FileLayer& inner) : inner_(inner) {}
  void FailAt(Op op, int nth, bool persistent = false);
  int calls(Op op) const { return state_[Index(op)].calls; }
  int fired(Op op) const { return state_[Index(op)].fired; }

  int OpenReadWrite(const std::string& path) override;
  int Create(const std::string& path) override;
  int64_t ReadAt(int file, void* data, size_t size, uint64_t offset) override;
  int64_t WriteAt(int file, const void* data, size_t size, uint64_t offset) override;
  bool Resize(int file, uint64_t size) override;
  void Close(int file) override { inner_.Close(file); }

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
  State state_[static_cast<size_t>(Op::kCount)];
};

}  // namespace storage
