// setup's screens in-process on the headless machine: the description drawn from "file_id.diz"
// line by line with the prompt below its last line, damaged descriptions, the report of a
// failure on the screen before the program ends, and the closing screen of files not copied.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/program_end.h"
#include "setup/installer.h"
#include "setup/setup_program.h"
#include "tests/setup/setup_fixture.h"
#include "tests/support/headless_script.h"
#include "tests/support/screen_pixels.h"

namespace {

using setup_test::WriteFile;
namespace fs = std::filesystem;

// Pixels of a colour in the screen rows [top, bottom].
int CountInRows(int colour, int top, int bottom) {
  return gvn_test::CountColour(0, top, gfx::kScreenWidth - 1, bottom, colour, gvn_test::Origin::Screen);
}

class SetupScreenTest : public setup_test::SetupTest {
 protected:
  // Runs setup in the test's folder with the queued keys until it waits for more or ends; the
  // status it ended with, or -1 while it still waits.
  int Run(const std::string& script) {
    scope_.machine().QueueScript(script);
    try {
      return gvn_test::StillWaits(setup::RunSetup) ? -1 : 0;
    } catch (const platform::ProgramEnd& end) {
      return end.status;
    }
  }
  platform::HeadlessScope scope_;
};

TEST_F(SetupScreenTest, TheDescriptionLinesThenThePromptOnTheNextLine) {
  // Line ends of both kinds, and a last line without one.
  WriteFile("file_id.diz", "GRIDVANE\r\nfootball\nhandicapping");
  EXPECT_EQ(Run(""), -1);  // waiting for Enter
  EXPECT_GT(CountInRows(gfx::LIGHTCYAN, 0, 15), 20);
  EXPECT_GT(CountInRows(gfx::LIGHTCYAN, 32, 47), 20);
  EXPECT_EQ(CountInRows(gfx::YELLOW, 0, 47), 0);
  EXPECT_GT(CountInRows(gfx::YELLOW, 48, 63), 100);  // "Press ENTER to begin installation..."
  EXPECT_EQ(CountInRows(gfx::LIGHTCYAN, 48, 479) + CountInRows(gfx::YELLOW, 64, 479), 0);
}

TEST_F(SetupScreenTest, DamagedDescriptionsAreShownAsFarAsTheyGo) {
  struct Case {
    const char* name;
    std::string bytes;
    bool prompt_on_screen;
  } cases[] = {
      {"empty", "", true},
      {"every byte value", [] {
         std::string all;
         for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
         return all;
       }(), true},
      {"a line far longer than 255 characters", std::string(100000, 'W') + "\r\n", true},
      {"more lines than the screen holds", std::string(200000, '\n'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("file_id.diz", c.bytes);
    gfx::ResetGraphicsForTest();
    EXPECT_EQ(Run(""), -1);
    EXPECT_EQ(CountInRows(gfx::YELLOW, 0, 479) > 0, c.prompt_on_screen);
  }
}

TEST_F(SetupScreenTest, AFailureIsReportedOnTheScreenAndEndsTheProgramAfterEnter) {
  WriteFile("file_id.diz", "GRIDVANE\n");
  // Drive E does not exist: making the directory fails, and the report waits for Enter.
  const std::string to_the_report = "key enter\ntype e\nkey enter\nkey enter\n";
  EXPECT_EQ(Run(to_the_report), -1);
  EXPECT_GT(CountInRows(gfx::LIGHTRED, 0, 15), 100);
  EXPECT_GT(CountInRows(gfx::YELLOW, 32, 47), 100);
  EXPECT_EQ(Run(to_the_report + "key enter\n"), setup::kIoFailureStatus);
}

// A directory with a ".." part could lead off the drive it names (C:\..\x is beside drive C):
// it is refused before anything is made.
TEST_F(SetupScreenTest, ADirectoryWithAParentPartIsRefusedBeforeAnythingIsMade) {
  const struct {
    const char* path;
    bool refused;
  } paths[] = {
      {"C:\\..\\x", true}, {"C:\\GVN\\..", true}, {"C:\\a\\..\\..\\b", true}, {"C:..", true},
      {"C:\\a/../b", true},  {"C:\\GVN", false},     {"C:\\...\\x", false},        {"C:\\a..b", false},
  };
  for (const auto& path : paths) EXPECT_EQ(setup::HasParentPart(path.path), path.refused) << path.path;

  WriteFile("file_id.diz", "GRIDVANE\n");
  const std::string up = "key enter\nkey enter\ntype ..\\outside\nkey enter\n";
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run(up + "key enter\n"), setup::kIoFailureStatus);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot install into C:\\..\\outside"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "outside"));
  EXPECT_TRUE(fs::is_empty(c_));
}

// The system's file services, except that no new file can be made (a folder that cannot be
// written); fired() counts the refusals.
class NoNewFiles : public platform::FileServices {
 public:
  int fired() const { return fired_; }
  int OpenForReading(const std::string& path) override { return inner_.OpenForReading(path); }
  int CreateNew(const std::string&) override {
    ++fired_;
    return -EACCES;
  }
  int64_t Read(int file, void* data, size_t size) override { return inner_.Read(file, data, size); }
  int64_t Write(int file, const void* data, size_t size) override { return inner_.Write(file, data, size); }
  int Close(int file) override { return inner_.Close(file); }
  int Describe(int file, platform::FileFacts& facts) override { return inner_.Describe(file, facts); }
  int SetDateAndPermissions(int file, const platform::FileFacts& facts) override {
    return inner_.SetDateAndPermissions(file, facts);
  }
  int Remove(const std::string& path) override { return inner_.Remove(path); }
  int MakeDirectory(const std::string& path) override { return inner_.MakeDirectory(path); }
  platform::PathKind KindOf(const std::string& path) override { return inner_.KindOf(path); }

 private:
  platform::FileServices& inner_ = platform::SystemFileServices();
  int fired_ = 0;
};

TEST_F(SetupScreenTest, TheClosingScreenSaysWhatCouldNotBeCopiedAndTheProgramEndsWithStatusOne) {
  // A distribution of the description and two files; the other sources are missing and skipped.
  WriteFile("file_id.diz", "GRIDVANE\n");
  WriteFile("gvn.ic_", "icon");
  WriteFile("football.da_", "teams");
  const std::string to_the_end = "key enter\nkey enter\nkey enter\n";

  NoNewFiles refusing;
  platform::SetFileServices(&refusing);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run(to_the_end), -1);  // the closing screen waits for Enter
  EXPECT_EQ(refusing.fired(), 3);  // the two files and the description itself
  EXPECT_GT(CountInRows(gfx::LIGHTRED, 0, 31), 100);
  EXPECT_GT(CountInRows(gfx::YELLOW, 48, 79), 100);  // "Press ENTER to continue..."
  EXPECT_EQ(CountInRows(gfx::LIGHTCYAN, 0, 479), 0);  // no "GOOD LUCK !!"
  EXPECT_EQ(Run(to_the_end + "key enter\n"), setup::kIoFailureStatus);
  platform::SetFileServices(nullptr);
  const std::string report = testing::internal::GetCapturedStderr();
  const std::string line =
      "setup: 3 files could not be copied to C:\\GVN; the first is C:\\GVN\\gvn.ico: it cannot be created there.\n";
  EXPECT_EQ(report, line + line);  // one line for each of the two runs

  // Every file copied: the closing screen as always, and status 0.
  gfx::ResetGraphicsForTest();
  EXPECT_EQ(Run(to_the_end), -1);
  EXPECT_EQ(CountInRows(gfx::LIGHTRED, 0, 479), 0);
  EXPECT_GT(CountInRows(gfx::YELLOW, 0, 15), 100);
  EXPECT_GT(CountInRows(gfx::LIGHTCYAN, 220, 260), 100);
  EXPECT_EQ(Run(to_the_end + "key enter\n"), 0);
}

}  // namespace
