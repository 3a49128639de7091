/*
 * Gives a test its own working folder. The constructor names it after the running test, empties it
 * and makes it current; the destructor goes back and then deletes it or keeps it. The copy helpers
 * fill a folder from the build's share directory.
 */
#include "tests/support/season_directory.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <system_error>

namespace gvn_test {

namespace fs = std::filesystem;

void CopyShippedFiles(const fs::path& into) {
  for (const char* name : kShippedFiles) {
    fs::copy_file(fs::path(GVN_SHARE_DIR) / name, into / name, fs::copy_options::overwrite_existing);
  }
}

void CopyLeague32Files(const fs::path& into) {
  CopyShippedFiles(into);
  // These replace two of the files just copied, so they have to come second.
  for (const char* name : {"football.dat", "teamstat.dbf"}) {
    fs::copy_file(fs::path(GVN_SHARE_DIR) / "league-32" / name, into / name,
                  fs::copy_options::overwrite_existing);
  }
}

namespace {

// "<suite>.<test>" as one folder name: the '/' of parameterised names and anything else a file
// name should not hold become '_'.
std::string FolderName(const ::testing::TestInfo& test) {
  // For example, "Sizes/Draw.Fits/0" becomes "Sizes_Draw.Fits_0".
  std::string name = std::string(test.test_suite_name()) + "." + test.name();
  for (char& c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '.' && c != '_' && c != '-') c = '_';
  }
  return name;
}

}  // namespace

SeasonDirectory::SeasonDirectory() : previous_(fs::current_path()) {
  const char* work = std::getenv("GVN_TEST_WORK");
  const fs::path base = work != nullptr ? fs::path(work) : fs::temp_directory_path();
  // Made absolute because a relative path would point elsewhere once the current folder changes
  // below.
  dir_ = fs::absolute(base / FolderName(*::testing::UnitTest::GetInstance()->current_test_info()));
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  fs::current_path(dir_);
}

SeasonDirectory::~SeasonDirectory() {
  std::error_code ignored;
  // Leaves the folder before it is deleted; the error code keeps a failure from throwing out of
  // the destructor.
  fs::current_path(previous_, ignored);
  if (!HasFailure()) fs::remove_all(dir_, ignored);
}

void SeasonDirectory::Empty() const {
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
}

}  // namespace gvn_test
