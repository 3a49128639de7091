// A fixture whose test runs in a folder of its own, kept afterwards for a look: the test's
// scratch directory / "<suite>.<test>", emptied at the start and made current until the end.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace gvn_test {

class TestDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const char* work = std::getenv("GVN_TEST_WORK");
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(work != nullptr ? work : fs::temp_directory_path().string()) /
           (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    previous_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

}  // namespace gvn_test
