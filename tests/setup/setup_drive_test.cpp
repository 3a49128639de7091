// setup end to end through gvn-drive, started in the build's distribution directory, with drives
// C and D in folders of the test: the answers to its questions, a second installation, an
// existing directory, the dates, times and execute bits of what it installs, and its failures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "setup/installer.h"
#include "tests/setup/setup_fixture.h"

namespace {

namespace fs = std::filesystem;
using setup_test::ReadFile;
using setup_test::Tree;
using setup_test::WriteFile;

// Enter on the description, the drive prompt, the directory prompt and the closing screen.
constexpr const char* kDefaults = "key enter\nkey enter\nkey enter\nkey enter\n";

// The distribution's files and where they are installed, as the installer's list has them.
struct Installed {
  std::string source;
  std::string path;  // below the installation directory
};
const Installed kInstalled[] = {
    {"gvn.ic_", "gvn.ico"},           {"sched_5", "prove_it/sched95"},   {"sched_6", "prove_it/sched96"},
    {"team_5", "prove_it/team95"},    {"team_6", "prove_it/team96"},     {"main.00_", "main.001"},
    {"mouse.00_", "mouse.001"},       {"nofile.00_", "nofile.001"},      {"warning.00_", "warning.001"},
    {"football.da_", "football.dat"}, {"schedule.db_", "schedule.dbf"},  {"teamstat.db_", "teamstat.dbf"},
    {"file_id.diz", "file_id.diz"},   {"gvn_135.ex_", "gvn_135.exe"},    {"gvn.tx_", "gvn.txt"},
    {"prove_it.do_", "prove_it/prove_it.doc"}, {"bonus.ex_", "bonus/bonus.exe"}, {"search.db_", "bonus/search.dbf"},
};

struct stat Stat(const fs::path& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info;
}

class SetupDriveTest : public setup_test::SetupTest {};

// The list above and every companion tool in the tools folder.
std::vector<Installed> AllInstalled() {
  std::vector<Installed> all(std::begin(kInstalled), std::end(kInstalled));
  for (const char* tool : setup::kCompanionTools) all.push_back({tool, std::string("tools/") + tool});
  return all;
}

TEST_F(SetupDriveTest, EmptyAnswersInstallIntoCGvnWithTheDistributionsDatesTimesAndPermissions) {
  ASSERT_EQ(Drive(kDefaults), 0) << output_;
  const fs::path base = c_ / "GVN";
  EXPECT_EQ(printed_, base.string() + "\n");  // where it went, on standard output
  std::set<std::string> expected = {"bonus", "prove_it", "tools"};
  for (const Installed& file : AllInstalled()) {
    SCOPED_TRACE(file.path);
    const fs::path source = setup_test::kDistribution / file.source;
    if (!fs::exists(source)) {
      EXPECT_FALSE(fs::exists(base / file.path));  // a missing source is skipped
      continue;
    }
    expected.insert(file.path);
    ASSERT_TRUE(fs::exists(base / file.path));
    EXPECT_TRUE(ReadFile(base / file.path) == ReadFile(source));
    const struct stat from = Stat(source), to = Stat(base / file.path);
    EXPECT_EQ(to.st_mtim.tv_sec, from.st_mtim.tv_sec);
    EXPECT_EQ(to.st_mtim.tv_nsec, from.st_mtim.tv_nsec);
    EXPECT_EQ(to.st_mode & 0777, from.st_mode & 0777);
  }
  std::set<std::string> found;
  for (const auto& [path, bytes] : Tree(base)) found.insert(path);
  EXPECT_EQ(found, expected);
  // The programs run where they are installed.
  EXPECT_NE(Stat(base / "gvn_135.exe").st_mode & S_IXUSR, 0u);
  if (fs::exists(base / "bonus" / "bonus.exe")) {
    EXPECT_NE(Stat(base / "bonus" / "bonus.exe").st_mode & S_IXUSR, 0u);
  }
  for (const char* tool : setup::kCompanionTools) {
    ASSERT_TRUE(fs::exists(base / "tools" / tool)) << tool;  // shipped whatever data is at hand
    EXPECT_NE(Stat(base / "tools" / tool).st_mode & S_IXUSR, 0u) << tool;
  }
  EXPECT_TRUE(Tree(d_).empty());
}

TEST_F(SetupDriveTest, ZeroAtTheDrivePromptCreatesNothing) {
  EXPECT_EQ(Drive("key enter\ntype 0\nkey enter\n"), 0) << output_;
  EXPECT_EQ(printed_, "");
  EXPECT_TRUE(Tree(c_).empty());
  EXPECT_TRUE(Tree(d_).empty());
  EXPECT_EQ(output_.find("script events unused"), std::string::npos) << output_;
}

TEST_F(SetupDriveTest, ADriveAnswerCountsByItsFirstLetterOnly) {
  ASSERT_EQ(Drive("key enter\ntype d:\\games\nkey enter\ntype GRID\nkey enter\nkey enter\n"), 0) << output_;
  EXPECT_TRUE(fs::exists(d_ / "GRID" / "gvn_135.exe"));
  EXPECT_TRUE(fs::is_directory(d_ / "GRID" / "bonus"));
  EXPECT_TRUE(fs::exists(d_ / "GRID" / "prove_it" / "prove_it.doc"));
  EXPECT_TRUE(Tree(c_).empty());
}

TEST_F(SetupDriveTest, ADriveThatDoesNotExistIsReportedAndNothingIsCreated) {
  EXPECT_EQ(Drive("key enter\ntype e\nkey enter\nkey enter\nkey enter\n"), 1) << output_;
  EXPECT_NE(output_.find("Input/output error: cannot create directory e:\\GVN: drive E: does not exist"),
            std::string::npos)
      << output_;
  EXPECT_TRUE(Tree(c_).empty());
  EXPECT_TRUE(Tree(d_).empty());
}

TEST_F(SetupDriveTest, ASecondInstallationLeavesEveryExistingFileAndCopiesOnlyWhatIsMissing) {
  ASSERT_EQ(Drive(kDefaults), 0) << output_;
  const fs::path base = c_ / "GVN";
  // The user's season: a changed table with a date of its own, and a file deleted.
  WriteFile(base / "teamstat.dbf", "the user's statistics");
  const timespec user_date[2] = {{900000000, 0}, {900000000, 0}};
  utimensat(AT_FDCWD, (base / "teamstat.dbf").c_str(), user_date, 0);
  fs::remove(base / "gvn.txt");
  const auto before = Tree(base);

  ASSERT_EQ(Drive(kDefaults), 0) << output_;
  auto after = Tree(base);
  EXPECT_EQ(after.at("teamstat.dbf"), "the user's statistics");
  EXPECT_EQ(Stat(base / "teamstat.dbf").st_mtim.tv_sec, 900000000);
  ASSERT_EQ(after.count("gvn.txt"), 1u);
  EXPECT_TRUE(after.at("gvn.txt") == ReadFile(setup_test::kDistribution / "gvn.tx_"));
  after.erase("gvn.txt");
  EXPECT_TRUE(after == before);
}

// The report line of files not copied, from its count on; "" when there is none.
std::string CopyReport(const std::string& output) {
  const size_t at = output.find("setup: ");
  if (at == std::string::npos) return "";
  return output.substr(at + 7, output.find('\n', at) - at - 7);
}

// An earlier installation without its folders: the tools folder is made and gets the tools; a
// missing bonus or prove_it folder is not, and the entries meant for them are reported.
TEST_F(SetupDriveTest, AnExistingDirectoryWithoutItsFoldersGetsItsOwnFilesAndTheToolsAndSaysWhichAreMissing) {
  fs::create_directories(c_ / "GVN");
  // The shipped files meant for the two folders, in the list's order.
  std::vector<std::string> left_out;
  for (const Installed& file : kInstalled) {
    const std::string path = file.path;
    if (path.find('/') != std::string::npos && fs::exists(setup_test::kDistribution / file.source)) {
      left_out.push_back(path);
    }
  }
  ASSERT_FALSE(left_out.empty());
  std::string first = left_out.front();
  first.replace(first.find('/'), 1, "\\");

  EXPECT_EQ(Drive(kDefaults), 1) << output_;
  EXPECT_TRUE(fs::exists(c_ / "GVN" / "gvn_135.exe"));
  EXPECT_TRUE(fs::exists(c_ / "GVN" / "teamstat.dbf"));
  EXPECT_FALSE(fs::exists(c_ / "GVN" / "bonus"));
  EXPECT_FALSE(fs::exists(c_ / "GVN" / "prove_it"));
  for (const char* tool : setup::kCompanionTools) EXPECT_TRUE(fs::exists(c_ / "GVN" / "tools" / tool)) << tool;
  EXPECT_EQ(CopyReport(output_), std::to_string(left_out.size()) + " files could not be copied to C:\\GVN; the first is C:\\GVN\\" +
                                     first + ": it cannot be created there.");
}

TEST_F(SetupDriveTest, ADiskThatFillsLeavesNoPartOfABigFileAndTheClosingScreenSaysHowManyWereNotCopied) {
  // A file-size limit of 100 blocks (51,200 or 102,400 bytes by the shell's block size) stands
  // for a disk with that much room per file: the small files fit, the big ones do not.
  constexpr uintmax_t kSurelyFits = 51200, kSurelyNot = 102400;
  EXPECT_EQ(Drive(kDefaults, setup_test::kDistribution, "ulimit -f 100; "), 1) << output_;
  const fs::path base = c_ / "GVN";
  int too_big = 0;
  std::string first;
  for (const Installed& file : AllInstalled()) {
    SCOPED_TRACE(file.path);
    const fs::path source = setup_test::kDistribution / file.source;
    if (!fs::exists(source)) continue;
    const uintmax_t size = fs::file_size(source);
    ASSERT_TRUE(size <= kSurelyFits || size > kSurelyNot);
    if (size > kSurelyNot) {
      EXPECT_FALSE(fs::exists(base / file.path));
      if (too_big++ == 0) first = file.path;
    } else {
      EXPECT_TRUE(ReadFile(base / file.path) == ReadFile(source));
    }
  }
  ASSERT_GT(too_big, 1);
  EXPECT_EQ(CopyReport(output_), std::to_string(too_big) + " files could not be copied to C:\\GVN; the first is C:\\GVN\\" +
                                     first + ": it could not be written whole (the disk may be full).");
}

TEST_F(SetupDriveTest, AMissingDescriptionIsReportedAndNothingIsCreated) {
  const fs::path distribution = dir_ / "dist";
  fs::copy(setup_test::kDistribution, distribution);
  fs::remove(distribution / "file_id.diz");
  EXPECT_EQ(Drive("key enter\n", distribution), 1) << output_;
  EXPECT_NE(output_.find("Input/output error: cannot open " + (distribution / "file_id.diz").string() + ": "),
            std::string::npos)
      << output_;
  EXPECT_TRUE(Tree(c_).empty());
}

}  // namespace
