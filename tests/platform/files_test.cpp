#include "platform/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/files.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/season_directory.h"

namespace {

class FilesTest : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "Season");
    gvn_test::WriteFile("Season/Schedule.DBF", "x");
    gvn_test::WriteFile("exact.dbf", "x");
    gvn_test::WriteFile("EXACT.DBF", "x");
  }
};

TEST_F(FilesTest, ExistingNamesResolveWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* resolved;
  } cases[] = {
      {"Season/Schedule.DBF", "Season/Schedule.DBF"},
      {"season/schedule.dbf", "Season/Schedule.DBF"},
      {"SEASON/SCHEDULE.dbf", "Season/Schedule.DBF"},
      {"./season//schedule.dbf", "./Season//Schedule.DBF"},
      {"exact.dbf", "exact.dbf"},          // an exact match wins
      {"Exact.dbf", "EXACT.DBF"},          // otherwise the first in byte order
      {"missing.dbf", "missing.dbf"},
      {"nodir/schedule.dbf", "nodir/schedule.dbf"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ResolveExistingName(c.name), c.resolved) << c.name;
  const std::string absolute = (dir_ / "SEASON" / "schedule.dbf").string();
  EXPECT_EQ(platform::ResolveExistingName(absolute), (dir_ / "Season" / "Schedule.DBF").string());
}

TEST_F(FilesTest, NewFilesGetLowerCaseNames) {
  struct Case {
    const char* name;
    const char* created;
  } cases[] = {
      {"COMP_PKS.DBF", "comp_pks.dbf"},
      {"SEASON/User.Dbf", "Season/user.dbf"},           // the directory keeps its own name
      {"season/schedule.dbf", "Season/Schedule.DBF"},   // an existing file keeps its name
      {"NoDir/New.DBF", "NoDir/new.dbf"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::NameForNewFile(c.name), c.created) << c.name;
}

using gvn_test::ScopedVariable;

TEST(HostPathTest, DriveLettersNameTheirDirectoriesAndOtherwiseOnlyBackslashesTurn) {
  ScopedVariable drive_c("GVN_DRIVE_C", "/drives/c");
  ScopedVariable drive_d("GVN_DRIVE_D", "/drives/d/");
  ScopedVariable drive_e("GVN_DRIVE_E", nullptr);
  ScopedVariable drive_f("GVN_DRIVE_F", "");
  ScopedVariable drive_z("GVN_DRIVE_Z", "/");
  struct Case {
    const char* path;
    std::optional<std::string> host;
  } cases[] = {
      {"C:\\GVN", "/drives/c/GVN"},
      {"c:\\gvn\\bonus", "/drives/c/gvn/bonus"},  // either case of the letter, the rest as given
      {"C:\\", "/drives/c/"},
      {"C:", "/drives/c"},
      {"C:GVN", "/drives/c/GVN"},            // no current directory on a drive: its root
      {"d:\\GVN", "/drives/d/GVN"},           // the drive's own trailing slash is not doubled
      {"Z:\\GVN", "/GVN"},
      {"E:\\GVN", std::nullopt},              // no variable: no drive
      {"F:\\GVN", std::nullopt},              // an empty variable is no directory either
      {"1:\\GVN", std::nullopt},              // not a letter
      {"\\gvn\\x", "/gvn/x"},
      {"gvn\\x", "gvn/x"},
      {"/already/unix", "/already/unix"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::HostPath(c.path), c.host) << c.path;
}

TEST(HostPathTest, DriveCIsTheHomeDirectoryWithoutItsVariable) {
  ScopedVariable drive_c("GVN_DRIVE_C", nullptr);
  ScopedVariable home("HOME", "/home/someone");
  EXPECT_EQ(platform::HostPath("C:\\GVN"), "/home/someone/GVN");
  EXPECT_EQ(platform::HostPath("c:\\"), "/home/someone/");
  ScopedVariable drive_d("GVN_DRIVE_D", nullptr);
  EXPECT_EQ(platform::HostPath("D:\\GVN"), std::nullopt);
}

// The system's file services on a real folder: names without regard to case, a directory that
// does not open as a file, a taken name never opened for writing, dates and permissions set.
TEST_F(FilesTest, FileServicesFindNamesWithoutCaseAndNeverOpenATakenName) {
  platform::FileServices& files = platform::SystemFileServices();
  EXPECT_EQ(files.KindOf("SEASON"), platform::PathKind::Directory);
  EXPECT_EQ(files.KindOf("season/SCHEDULE.dbf"), platform::PathKind::File);
  EXPECT_EQ(files.KindOf("season/missing.dbf"), platform::PathKind::Missing);
  EXPECT_EQ(files.OpenForReading("Season"), -EISDIR);
  EXPECT_EQ(files.CreateNew("season/schedule.dbf"), -EEXIST);

  const int read = files.OpenForReading("SEASON/schedule.dbf");
  ASSERT_GE(read, 0);
  char byte = 0;
  EXPECT_EQ(files.Read(read, &byte, 1), 1);
  EXPECT_EQ(byte, 'x');
  EXPECT_EQ(files.Read(read, &byte, 1), 0);
  EXPECT_EQ(files.Close(read), 0);

  const int made = files.CreateNew("season/NEW.BIN");
  ASSERT_GE(made, 0);
  EXPECT_EQ(files.Write(made, "abc", 3), 3);
  const platform::FileFacts facts{3, 820000000, 123456789, 0750};
  EXPECT_EQ(files.SetDateAndPermissions(made, facts), 0);
  platform::FileFacts seen;
  EXPECT_EQ(files.Describe(made, seen), 0);
  EXPECT_EQ(files.Close(made), 0);
  EXPECT_EQ(seen.size, 3u);
  EXPECT_EQ(seen.modified_seconds, 820000000);
  EXPECT_EQ(seen.modified_nanoseconds, 123456789);
  EXPECT_EQ(seen.permissions, 0750u);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "Season" / "new.bin"));

  EXPECT_EQ(files.MakeDirectory("season/GVN"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "Season" / "GVN"));  // the given name
  EXPECT_EQ(files.MakeDirectory("SEASON/gvn"), -EEXIST);
  EXPECT_EQ(files.Remove("season/New.Bin"), 0);
  EXPECT_EQ(files.Remove("season/New.Bin"), -ENOENT);
  EXPECT_FALSE(platform::ErrorText(-ENOENT).empty());
}

}  // namespace
