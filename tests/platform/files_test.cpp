#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* work = std::getenv("GVN_TEST_WORK");
    root_ = std::filesystem::path(work ? work : std::filesystem::temp_directory_path().string()) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Season");
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
    std::ofstream("Season/Schedule.DBF") << "x";
    std::ofstream("exact.dbf") << "x";
    std::ofstream("EXACT.DBF") << "x";
  }
  void TearDown() override { std::filesystem::current_path(old_); }
  std::filesystem::path root_, old_;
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
  const std::string absolute = (root_ / "SEASON" / "schedule.dbf").string();
  EXPECT_EQ(platform::ResolveExistingName(absolute), (root_ / "Season" / "Schedule.DBF").string());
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

}  // namespace
