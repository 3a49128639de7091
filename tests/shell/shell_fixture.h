// A season directory for one test: an empty folder under the test's scratch directory, made the
// current directory, optionally holding the shipped files from <build>/share.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/test_directory.h"

namespace shell_test {

namespace fs = std::filesystem;

inline constexpr const char* kShippedFiles[] = {"football.dat", "teamstat.dbf", "main.001",
                                                "mouse.001",    "nofile.001",   "warning.001"};

class SeasonDirectory : public gvn_test::TestDirectory {
 protected:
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
};

}  // namespace shell_test
