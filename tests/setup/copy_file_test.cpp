// The installer's file work: CopyFile's result codes, with the failures the real file system
// cannot be made to produce injected through the platform's file services, and DirExists.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "setup/installer.h"
#include "tests/setup/setup_fixture.h"

namespace {

using setup::CopyResult;
using setup_test::ReadFile;
using setup_test::WriteFile;
namespace fs = std::filesystem;

// A test picks one value and hands it to FaultyFiles, which lets every other call through to the
// system. The two faults on a second call need a source longer than one buffer, as a shorter one
// may never get that far.
enum class Fault { None, WriteFails, SecondWriteShort, TargetCloseFails, DateNotSet, SecondReadFails };

// The system's services with one fault: the first write fails, the second write takes only half
// its bytes (a disk that fills part way), the target's close fails, its date cannot be set, or
// the second read fails. fired() counts the faults that happened.
class FaultyFiles : public platform::FileServices {
 public:
  explicit FaultyFiles(Fault fault) : fault_(fault) {}
  // Tests compare this with the number they expect, so that a case whose fault was never reached
  // cannot pass unnoticed.
  int fired() const { return fired_; }

  int OpenForReading(const std::string& path) override { return inner_.OpenForReading(path); }
  // The target's descriptor is kept so that Close can tell the target from the source.
  int CreateNew(const std::string& path) override { return target_ = inner_.CreateNew(path); }
  int64_t Read(int file, void* data, size_t size) override {
    // The count goes up before the test, so the first read is number 1. Fire comes after the &&
    // and is thus called on the second read alone. Errors are returned as negated errno values, as
    // the services do.
    if (++reads_ == 2 && Fire(Fault::SecondReadFails)) return -EIO;
    return inner_.Read(file, data, size);
  }
  int64_t Write(int file, const void* data, size_t size) override {
    ++writes_;
    if (writes_ == 1 && Fire(Fault::WriteFails)) return -EIO;
    // Half the piece really reaches the disk and the smaller count is returned: a piece of 1001
    // bytes leaves 500 in the target.
    if (writes_ == 2 && Fire(Fault::SecondWriteShort)) return inner_.Write(file, data, size / 2);
    return inner_.Write(file, data, size);
  }
  int Close(int file) override {
    // The real close comes first, so the descriptor is released even when the call then reports a
    // failure.
    const int closed = inner_.Close(file);
    if (file == target_ && Fire(Fault::TargetCloseFails)) return -EIO;
    return closed;
  }
  int Describe(int file, platform::FileFacts& facts) override { return inner_.Describe(file, facts); }
  int SetDateAndPermissions(int file, const platform::FileFacts& facts) override {
    // The system is not asked at all, so the target keeps the date and permissions it was created
    // with.
    if (Fire(Fault::DateNotSet)) return -EPERM;
    return inner_.SetDateAndPermissions(file, facts);
  }
  int Remove(const std::string& path) override { return inner_.Remove(path); }
  int MakeDirectory(const std::string& path) override { return inner_.MakeDirectory(path); }
  platform::PathKind KindOf(const std::string& path) override { return inner_.KindOf(path); }

 private:
  // Returns true, and counts, when the fault is the chosen one. A caller that means a particular
  // call must test its number first, or the fault would happen at each call.
  bool Fire(Fault fault) {
    if (fault != fault_) return false;
    ++fired_;
    return true;
  }
  platform::FileServices& inner_ = platform::SystemFileServices();
  Fault fault_;
  int fired_ = 0, reads_ = 0, writes_ = 0, target_ = -1;
};

// Puts the given services in place for one scope, which also covers leaving it by an exception.
// Just the address is passed on, so the services must be declared before this object and outlive
// it. The end of the scope sets nullptr, not the services installed before, so these objects must
// not be nested.
class ScopedServices {
 public:
  explicit ScopedServices(platform::FileServices& services) { platform::SetFileServices(&services); }
  ~ScopedServices() { platform::SetFileServices(nullptr); }
};

// A date of the 1996 season, to the nanosecond.
constexpr timespec kDistributionDate{841581296, 500000001};

class CopyFileTest : public setup_test::SetupTest {
 protected:
  void SetUp() override {
    SetupTest::SetUp();
    // Two buffers' worth and more, so that a copy takes more than one piece.
    std::string program(setup::kCopyBufferSize * 2 + 1234, '\0');
    // Neighbouring bytes differ (the first three are 0, 221 and 187), so a stretch left as zeros
    // shows in the comparison.
    for (size_t i = 0; i < program.size(); ++i) program[i] = static_cast<char>((i * 7919) >> 3);
    MakeSource("program", program, 0750);
    MakeSource("empty", "", 0644);
    fs::create_directories("folder");
    fs::create_directories("gvn");
    WriteFile("gvn/existing.dbf", "the user's own table");
  }

  static void MakeSource(const char* name, const std::string& bytes, mode_t mode) {
    WriteFile(name, bytes);
    // Set separately because the mode given when a file is created is narrowed by the umask.
    chmod(name, mode);
    // The same date serves for access and modification. It is set after the bytes are written,
    // since writing would move the modification time.
    const timespec times[2] = {kDistributionDate, kDistributionDate};
    utimensat(AT_FDCWD, name, times, 0);
  }

  static struct stat Stat(const fs::path& path) {
    // Starts as zeros because the result of stat is not checked.
    struct stat info {};
    stat(path.c_str(), &info);
    return info;
  }
};

TEST_F(CopyFileTest, ResultCodes) {
  enum class Outcome { Copy, Complete, Untouched, Absent };
  struct Case {
    const char* name;
    const char* source;
    const char* target;
    Fault fault;
    CopyResult result;
    Outcome outcome;  // Copy: the source's bytes, date, time and permissions; Complete: its bytes
  } cases[] = {
      {"copied in three pieces", "program", "gvn/gvn_135.exe", Fault::None, CopyResult::Copied, Outcome::Copy},
      {"an empty file", "empty", "gvn/empty", Fault::None, CopyResult::Copied, Outcome::Copy},
      {"no source", "missing", "gvn/missing", Fault::None, CopyResult::SourceNotOpened, Outcome::Absent},
      {"a folder as source", "folder", "gvn/folder", Fault::None, CopyResult::SourceNotOpened, Outcome::Absent},
      {"the target exists", "program", "gvn/existing.dbf", Fault::None, CopyResult::TargetExists, Outcome::Untouched},
      {"the target exists in capitals", "program", "gvn/EXISTING.DBF", Fault::None, CopyResult::TargetExists,
       Outcome::Untouched},
      {"no folder for the target", "program", "nofolder/gvn_135.exe", Fault::None, CopyResult::TargetNotCreated,
       Outcome::Absent},
      {"the first write fails", "program", "gvn/gvn_135.exe", Fault::WriteFails, CopyResult::WriteFailed,
       Outcome::Absent},
      {"the disk fills part way", "program", "gvn/gvn_135.exe", Fault::SecondWriteShort, CopyResult::Incomplete,
       Outcome::Absent},
      {"the target does not close", "program", "gvn/gvn_135.exe", Fault::TargetCloseFails, CopyResult::Incomplete,
       Outcome::Absent},
      {"the date is not set", "program", "gvn/gvn_135.exe", Fault::DateNotSet, CopyResult::DateNotSet,
       Outcome::Complete},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = ReadFile("gvn/existing.dbf");
    const struct stat existing_before = Stat("gvn/existing.dbf");
    FaultyFiles files(c.fault);
    CopyResult result;
    {
      // The faulty services are gone again before the checks below look at the files.
      ScopedServices installed(files);
      result = setup::CopyFile(c.source, c.target);
    }
    EXPECT_EQ(static_cast<int>(result), static_cast<int>(c.result));
    // Exactly one fault also shows that the copy did not try the failed step again.
    EXPECT_EQ(files.fired(), c.fault == Fault::None ? 0 : 1);
    switch (c.outcome) {
      case Outcome::Copy: {
        // Compared inside EXPECT_TRUE so that a difference does not print the whole program file.
        EXPECT_TRUE(ReadFile(c.target) == ReadFile(c.source));
        const struct stat source = Stat(c.source), target = Stat(c.target);
        EXPECT_EQ(target.st_mtim.tv_sec, kDistributionDate.tv_sec);
        // A copy that kept microseconds alone would give 500000000 here instead of 500000001.
        EXPECT_EQ(target.st_mtim.tv_nsec, kDistributionDate.tv_nsec);
        // The mask drops the file type and leaves the permissions, 0750 for the program and 0644
        // for the empty file.
        EXPECT_EQ(target.st_mode & 0777, source.st_mode & 0777);
        break;
      }
      case Outcome::Complete:
        EXPECT_TRUE(ReadFile(c.target) == ReadFile(c.source));
        break;
      case Outcome::Untouched: {
        EXPECT_EQ(ReadFile("gvn/existing.dbf"), before);
        EXPECT_EQ(Stat("gvn/existing.dbf").st_mtim.tv_nsec, existing_before.st_mtim.tv_nsec);
        EXPECT_EQ(setup_test::Tree("gvn").size(), 1u);  // no second file beside it
        break;
      }
      case Outcome::Absent:
        EXPECT_FALSE(fs::exists(c.target));
        break;
    }
    // Several cases share one target name, and a copy left behind would make the next one answer
    // TargetExists. The user's table stays, as later cases compare it; removing a target that is
    // absent is no error.
    if (c.outcome != Outcome::Untouched) fs::remove(c.target);
  }
}

// A real short write: a file size limit stops the copy part way, as a full disk does.
TEST_F(CopyFileTest, ACopyThatTheFileSystemCutsShortIsRemoved) {
  // The limit holds for the whole process, so the old one is kept and put back before anything is
  // checked. Lowering just the soft limit allows it to be raised again.
  struct rlimit old_limit {};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  struct rlimit limit = old_limit;
  limit.rlim_cur = setup::kCopyBufferSize + 1000;  // inside the second piece
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  // Left at its default, the signal would end the test program.
  void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
  const CopyResult result = setup::CopyFile("program", "gvn/gvn_135.exe");
  std::signal(SIGXFSZ, old_handler);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  // The write that crosses the limit still stores the 1000 bytes that fit, so it counts as a short
  // write and not as WriteFailed.
  EXPECT_EQ(static_cast<int>(result), static_cast<int>(CopyResult::Incomplete));
  EXPECT_FALSE(fs::exists("gvn/gvn_135.exe"));
}

TEST_F(CopyFileTest, AFailedReadOfTheSourceRemovesTheTargetAndIsReported) {
  FaultyFiles files(Fault::SecondReadFails);
  ScopedServices installed(files);
  try {
    setup::CopyFile("program", "gvn/gvn_135.exe");
    // Reached when CopyFile returns any result code: a failed read must come as an exception.
    ADD_FAILURE() << "the read failure was not reported";
  } catch (const setup::IoFailure& failure) {
    EXPECT_EQ(failure.operation, "read");
    EXPECT_EQ(failure.name, "program");
    // The negated value from FaultyFiles::Read arrives unchanged.
    EXPECT_EQ(failure.error, -EIO);
    EXPECT_NE(setup::DescribeFailure(failure).find("cannot read program: "), std::string::npos);
  }
  EXPECT_EQ(files.fired(), 1);
  EXPECT_FALSE(fs::exists("gvn/gvn_135.exe"));
}

using DirExistsTest = setup_test::SetupTest;

TEST_F(DirExistsTest, ATableOfPaths) {
  // The fixture's folder c_ plays drive C:, so this is C:\GVN to DirExists.
  fs::create_directories(c_ / "GVN");
  WriteFile(c_ / "GVN" / "file_id.diz", "a file");
  struct Case {
    const char* path;
    bool exists;
  } cases[] = {
      {"C:\\GVN", true},
      {" \tC:\\GVN\t ", true},  // blanks and tabs around it
      {"C:\\GVN\\", true},      // one trailing backslash
      {"c:\\gvn", true},        // names without regard to case
      {"C:\\", true},           // a drive root keeps its backslash
      {"C:", true},
      {"\\", true},             // the root
      {"C:\\GVN\\file_id.diz", false},
      {"C:\\GVN\\file_id.diz\\", false},
      {"C:\\missing", false},
      {"D:\\GVN", false},
      {"E:\\", false},          // a drive that does not exist
      {"", false},
      {" \t ", false},
  };
  // The quotes make blanks and an empty path visible in a failure message.
  for (const Case& c : cases) EXPECT_EQ(setup::DirExists(c.path), c.exists) << '"' << c.path << '"';
}

}  // namespace
