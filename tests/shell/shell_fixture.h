// A season directory for one test: an empty folder under the test's scratch directory, made the
// current directory, optionally holding the shipped files from <build>/share.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace shell_test {

namespace fs = std::filesystem;

inline constexpr const char* kShippedFiles[] = {"football.dat", "teamstat.dbf", "main.001",
                                                "mouse.001",    "nofile.001",   "warning.001"};

class SeasonDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* work = std::getenv("GVN_TEST_WORK");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(work != nullptr ? work : fs::temp_directory_path().string()) /
           (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    previous_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override { fs::current_path(previous_); }

  void CopyShippedFiles() {
    for (const char* name : kShippedFiles) {
      fs::copy_file(fs::path(GVN_SHARE_DIR) / name, dir_ / name,
                    fs::copy_options::overwrite_existing);
    }
  }

  static void WriteText(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }

  static std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  fs::path dir_;
  fs::path previous_;
};

}  // namespace shell_test
