// What the tools' tests share: a season directory as gvn_135 leaves it after its first start, in
// "season/" of the test's own folder, and a tool of bin/ run on it with its output kept beside it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "season/codes.h"
#include "season/tables.h"
#include "season/users.h"
#include "tests/support/files.h"
#include "tests/support/run_command.h"
#include "tests/support/season_directory.h"

namespace tools_test {

using gvn_test::ReadFile;

class SeasonDirectoryTest : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::create_directory("season");
    gvn_test::CopyShippedFiles("season");
    fs::current_path("season");
    ASSERT_TRUE(season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields));
    ASSERT_TRUE(season::CreateSeasonTable(season::kCompPicksFile, season::kPickFields));
    ASSERT_TRUE(season::CreateUserList());
    fs::current_path(dir_);
  }

  // The tool with the arguments, its standard output in `out`, its errors in err.txt; its status.
  static int RunTool(const std::string& tool, const std::string& arguments, const std::string& out) {
    return gvn_test::RunCommand(std::string(GVN_BIN_DIR) + "/" + tool + " " + arguments + " >" + out + " 2>err.txt")
        .status;
  }

  // Reads the season's tables through the season layer, in the season directory.
  template <typename Read>
  auto InSeason(Read read) const {
    std::filesystem::current_path(dir_ / "season");
    auto result = read();
    std::filesystem::current_path(dir_);
    return result;
  }
};

}  // namespace tools_test
