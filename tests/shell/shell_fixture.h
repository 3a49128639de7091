// A season directory for one test: an empty folder under the test's scratch directory, made the
// current directory, optionally holding the shipped files from <build>/share.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/season_directory.h"
#include "tests/support/test_directory.h"

namespace shell_test {

namespace fs = std::filesystem;

using gvn_test::kShippedFiles;

class SeasonDirectory : public gvn_test::TestDirectory {
 protected:
  void CopyShippedFiles() { gvn_test::CopyShippedFiles(dir_); }

  static void WriteText(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }

  static std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

}  // namespace shell_test
