// What the tools' tests share: a season directory as gvn_135 leaves it after its first start, in
// "season/" of the test's own folder, a tool run on it with its output kept beside it, and whole
// files read back.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "season/codes.h"
#include "season/tables.h"
#include "season/users.h"
#include "tests/support/season_files.h"
#include "tests/support/test_directory.h"

namespace tools_test {

inline std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SeasonDirectoryTest : public gvn_test::TestDirectory {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    TestDirectory::SetUp();
    fs::create_directory("season");
    gvn_test::CopyShippedFiles("season");
    fs::current_path("season");
    ASSERT_TRUE(season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields));
    ASSERT_TRUE(season::CreateSeasonTable(season::kCompPicksFile, season::kPickFields));
    ASSERT_TRUE(season::CreateUserList());
    fs::current_path("..");
  }

  // The tool of bin/ with the arguments, its standard output in `out`, its errors in err.txt.
  static int RunTool(const std::string& tool, const std::string& arguments, const std::string& out) {
    const std::string command = std::string(GVN_BIN_DIR) + "/" + tool + " " + arguments + " >" + out + " 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Reads the season's tables through the season layer, in the season directory.
  template <typename Read>
  static auto InSeason(Read read) {
    std::filesystem::current_path("season");
    auto result = read();
    std::filesystem::current_path("..");
    return result;
  }
};

}  // namespace tools_test
