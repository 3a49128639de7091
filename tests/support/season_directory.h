// The season directory of a test: a folder of the test's own where the programs find their files.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>

namespace gvn_test {

// The files the build ships in <build>/share, as a season directory holds them.
inline constexpr const char* kShippedFiles[] = {"football.dat", "teamstat.dbf", "main.001",
                                                "mouse.001",    "nofile.001",   "warning.001"};

// Copies the shipped files into a folder, replacing what is there under their names.
void CopyShippedFiles(const std::filesystem::path& into);
// The same, then the 32-team league's football.dat and teamstat.dbf over the 30-team ones.
void CopyLeague32Files(const std::filesystem::path& into);

// A fixture whose test runs in a folder of its own: $GVN_TEST_WORK/<suite>.<test> (under the
// system's temporary folder when that is not set), made empty and current at the start; at the
// end the previous current folder is back and the folder is removed, unless the test failed, in
// which case it is kept for a look at what the test left.
class SeasonDirectory : public ::testing::Test {
 protected:
  SeasonDirectory();
  ~SeasonDirectory() override;

  // The shipped files copied in.
  void CopyShippedFiles() const { gvn_test::CopyShippedFiles(dir_); }
  void CopyLeague32Files() const { gvn_test::CopyLeague32Files(dir_); }
  // Everything in the folder removed; it stays current.
  void Empty() const;

  std::filesystem::path dir_;

 private:
  std::filesystem::path previous_;
};

}  // namespace gvn_test
