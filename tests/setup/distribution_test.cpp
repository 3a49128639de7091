// The distribution directory the build makes: every source of the installer's file list from the
// build's own files (the past seasons only where the real data is, their statistics never), the
// past seasons' games, the icon as ImageMagick reads it, and a description that fits the screen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/emblem.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "setup/installer.h"
#include "storage/dbf_table.h"
#include "tests/setup/setup_fixture.h"
#include "tests/support/png_reader.h"
#include "tests/support/run_command.h"
#include "ui/screen_kit.h"
#include "ui/toolkit.h"

namespace {

namespace fs = std::filesystem;
using setup_test::kDistribution;

// Whether this file exists decides if the two schedules are expected in the distribution and if
// their contents are tested at all.
constexpr const char* kScoresFile = GVN_SHARED_DATA_DIR "/spreadspoke_scores.csv";

using DistributionTest = gvn_test::SeasonDirectory;

TEST_F(DistributionTest, HoldsEverySourceButThePastStatisticsAndThePastSeasonsOnlyFromRealData) {
  const bool real_data = fs::exists(kScoresFile);
  for (const setup::DistributionFile& file : setup::kDistributionFiles) {
    const std::string name = file.source;
    // The team files stay in the installer's list but must be absent even with real data, so they
    // are ruled out before the sched_ test. Without the scores file, sched_5 must be absent too.
    const bool expected = name == "team_5" || name == "team_6" ? false : name.starts_with("sched_") ? real_data : true;
    EXPECT_EQ(fs::is_regular_file(kDistribution / name), expected) << name;
  }
  for (const setup::DistributionFile& tool : setup::kToolFiles)
    EXPECT_TRUE(fs::is_regular_file(kDistribution / tool.source)) << tool.source;
  std::vector<std::string> programs = {"gvn_135.ex_", "bonus.ex_", "setup"};
  for (const char* tool : setup::kCompanionTools) programs.push_back(tool);
  for (const std::string& program : programs) {
    struct stat info {};
    // A failed stat ends the test here, because the mode bits below would mean nothing.
    ASSERT_EQ(stat((kDistribution / program).c_str(), &info), 0) << program;
    EXPECT_NE(info.st_mode & S_IXUSR, 0u) << program;
  }
}

TEST_F(DistributionTest, ThePastSeasonsAreSchedulesOfEveryGame) {
  if (!fs::exists(kScoresFile)) GTEST_SKIP() << kScoresFile << " is not there";
  for (const char* name : {"sched_5", "sched_6"}) {
    SCOPED_TRACE(name);
    fs::copy_file(kDistribution / name, name);  // opening a table may write its header back
    storage::DbfTable table = storage::Open(name);
    EXPECT_EQ(table.FieldCount(), 25);
    // With 30 teams playing 16 games each, that is 30 * 16 / 2 = 240, plus 4 + 4 + 2 + 1 = 11
    // playoff games.
    EXPECT_EQ(table.RecordCount(), 251);  // 17 weeks and four playoff rounds
    table.Close();
  }
}

TEST_F(DistributionTest, TheIconIsTheEmblemWithItsClearPixelsTransparent) {
  // The ico: prefix names the format, since the extension .ic_ does not tell ImageMagick what it
  // is.
  const std::string icon = "ico:" + (kDistribution / "gvn.ic_").string();
  EXPECT_EQ(gvn_test::RunCommand("identify -format '%m %w %h' " + icon + " 2>&1").out, "ICO 32 32");
  // One image keeps the colours without transparency, the other turns alpha into grey: 0 is clear,
  // 255 opaque.
  gvn_test::RunCommand("convert " + icon + " -alpha off colour.png && convert " + icon + " -alpha extract mask.png");
  gvn_test::RgbImage colour, mask;
  ASSERT_TRUE(gvn_test::ReadPng("colour.png", colour));
  ASSERT_TRUE(gvn_test::ReadPng("mask.png", mask));
  int clear = 0;
  for (int y = 0; y < platform::kEmblemSize; ++y) {
    for (int x = 0; x < platform::kEmblemSize; ++x) {
      const int index = platform::EmblemPixel(x, y);
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      // The clear index is handled before the palette lookup, and the colour stored under a clear
      // pixel is not compared.
      if (index == platform::kEmblemClear) {
        ++clear;
        EXPECT_EQ(mask.at(x, y).r, 0);
        continue;
      }
      const platform::EmblemColour want = platform::kEmblemPalette[static_cast<size_t>(index)];
      EXPECT_EQ(mask.at(x, y).r, 255);
      EXPECT_EQ(colour.at(x, y).r, want.red);
      EXPECT_EQ(colour.at(x, y).g, want.green);
      EXPECT_EQ(colour.at(x, y).b, want.blue);
    }
  }
  EXPECT_GT(clear, 100);
  // At most 723 of the 1024 pixels may be clear, so at least 301 are painted.
  EXPECT_LT(clear, 32 * 32 - 300);  // mostly ball and vane
}

TEST_F(DistributionTest, TheDescriptionFitsTheScreenWithItsPrompt) {
  platform::HeadlessScope scope;
  ui::StartGraphics();
  ui::SetTextStyle(ui::TextStyle::Screen);
  std::vector<std::string> lines;
  std::string text = setup_test::ReadFile(kDistribution / "file_id.diz");
  // Each pass moves one line out of text with its line end; an unfinished last line stays behind
  // and fails the check below.
  for (size_t end; (end = text.find('\n')) != std::string::npos; text.erase(0, end + 1)) lines.push_back(text.substr(0, end));
  ASSERT_TRUE(text.empty()) << "the last line has its line end";
  // Rows are 16 pixels high and one is kept for the prompt, so 29 lines fit: 16 * 30 = 480.
  EXPECT_LE(16 * (lines.size() + 1), 480u);
  // The width is measured in the text style set above.
  for (const std::string& line : lines) EXPECT_LE(gfx::textwidth(line), 640) << line;
}

}  // namespace
