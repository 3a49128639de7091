// The shipped season files, as the build makes them in <build>/share, copied into a test's season
// directory.
#pragma once
#include <filesystem>

namespace gvn_test {

inline constexpr const char* kShippedFiles[] = {"football.dat", "teamstat.dbf", "main.001",
                                                "mouse.001",    "nofile.001",   "warning.001"};

inline void CopyShippedFiles(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  for (const char* name : kShippedFiles) {
    fs::copy_file(fs::path(GVN_SHARE_DIR) / name, dir / name, fs::copy_options::overwrite_existing);
  }
}

}  // namespace gvn_test
