// A test of the installer: the test's own folder, made current, with two drive folders "c" and
// "d" that GVN_DRIVE_C and GVN_DRIVE_D name for the length of the test (drive E and the others
// do not exist), and setup run through gvn-drive.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "tests/support/files.h"
#include "tests/support/run_command.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/season_directory.h"

namespace setup_test {

namespace fs = std::filesystem;
using gvn_test::ReadFile;
using gvn_test::WriteFile;

// The distribution directory the build makes.
inline const fs::path kDistribution = fs::path(GVN_BIN_DIR).parent_path() / "dist";

// Every file and folder below a directory, by its path relative to it, with the file's bytes
// ("<dir>" for a folder): what a test compares before and after.
inline std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  if (!fs::exists(root)) return tree;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    tree[fs::relative(entry.path(), root).string()] = entry.is_directory() ? "<dir>" : ReadFile(entry.path());
  }
  return tree;
}

class SetupTest : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override {
    c_ = dir_ / "c";
    d_ = dir_ / "d";
    fs::create_directories(c_);
    fs::create_directories(d_);
    drive_c_ = std::make_unique<gvn_test::ScopedVariable>("GVN_DRIVE_C", c_.c_str());
    drive_d_ = std::make_unique<gvn_test::ScopedVariable>("GVN_DRIVE_D", d_.c_str());
    drive_e_ = std::make_unique<gvn_test::ScopedVariable>("GVN_DRIVE_E", nullptr);
  }
  void TearDown() override {
    drive_e_.reset();
    drive_d_.reset();
    drive_c_.reset();
  }

  // Runs setup under gvn-drive started in `distribution`; returns its exit status and keeps
  // what it wrote on standard error (the transcript and any report) in output_, and on standard
  // output in printed_. `limits` are shell commands run first (a "ulimit -f" for a disk that
  // fills, say).
  int Drive(const std::string& script, const fs::path& distribution = kDistribution,
            const std::string& limits = "") {
    WriteFile(dir_ / "script.txt", script);
    const fs::path output = dir_ / "output.txt", printed = dir_ / "printed.txt";
    const std::string command = limits + std::string(GVN_BIN_DIR) + "/gvn-drive --dir '" + distribution.string() +
                                "' --shots '" + (dir_ / "shots").string() + "' setup '" +
                                (dir_ / "script.txt").string() + "' >'" + printed.string() + "' 2>'" +
                                output.string() + "'";
    const int status = gvn_test::RunCommand(command).status;
    output_ = ReadFile(output);
    printed_ = ReadFile(printed);
    return status;
  }

  fs::path c_, d_;  // the folders of drives C and D
  std::string output_, printed_;

 private:
  std::unique_ptr<gvn_test::ScopedVariable> drive_c_, drive_d_, drive_e_;
};

}  // namespace setup_test
