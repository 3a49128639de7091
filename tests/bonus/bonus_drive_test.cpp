// bonus under gvn-drive on the shipped table of past games: the Redskins at home against the
// Cowboys, old rivals who met there 32 times from 1966 to 1995, listed on one screen; then back
// to the selection, and the right button ends the program with status 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/csv_reader.h"
#include "tests/support/files.h"
#include "tests/support/png_reader.h"
#include "tests/support/run_command.h"
#include "tests/support/season_directory.h"

namespace {

namespace fs = std::filesystem;
using gvn_test::RgbImage;

constexpr const char* kScoresFile = GVN_SHARED_DATA_DIR "/spreadspoke_scores.csv";

// Rows of the list with text in the YEAR column: rows are 14 apart from y 20.
int ListedRows(const RgbImage& image) {
  int rows = 0;
  for (int row = 0; row < 33; ++row) {
    bool text = false;
    for (int y = 22 + 14 * row; y < 31 + 14 * row; ++y)
      for (int x = 0; x < 40; ++x) text = text || !gvn_test::IsBlack(image.at(x, y));
    rows += text;
  }
  return rows;
}

using BonusDrive = gvn_test::SeasonDirectory;

TEST_F(BonusDrive, OldRivalsAreListedAndTheProgramCyclesBackAndEndsOnTheRightButton) {
  if (!fs::exists(kScoresFile)) GTEST_SKIP() << kScoresFile << " is not there: the shipped table has no games";
  int meetings = 0;
  const auto rows = gvn_test::ReadCsvFile(kScoresFile);
  ASSERT_TRUE(rows.has_value());
  for (const gvn_test::CsvRecord& row : *rows) {
    const int season = std::atoi(row.at("schedule_season").c_str());
    meetings += season >= 1966 && season <= 1995 && row.at("team_home") == "Washington Redskins" &&
                row.at("team_away") == "Dallas Cowboys";
  }
  ASSERT_EQ(meetings, 32);

  fs::copy_file(fs::path(GVN_SHARE_DIR) / "search.dbf", dir_ / "search.dbf");
  const std::string table_before = gvn_test::ReadFile(dir_ / "search.dbf");
  // Redskins: right column, row 15; Cowboys: right column, row 5.
  gvn_test::WriteFile(dir_ / "script.txt",
                      "shot select\n"
                      "click 480 354\n"
                      "click 480 154\n"
                      "shot rivals\n"
                      "click 10 10\n"
                      "shot again\n"
                      "rclick 320 420\n");
  const std::string command = std::string(GVN_BIN_DIR) + "/gvn-drive --dir '" + dir_.string() + "' --shots '" +
                              (dir_ / "shots").string() + "' bonus '" + (dir_ / "script.txt").string() +
                              "' >/dev/null 2>'" + (dir_ / "transcript.txt").string() + "'";
  const int status = gvn_test::RunCommand(command).status;
  ASSERT_NE(status, -1);
  EXPECT_EQ(status, 1);

  RgbImage select, rivals, again;
  ASSERT_TRUE(gvn_test::ReadPng((dir_ / "shots/select.png").string(), select));
  ASSERT_TRUE(gvn_test::ReadPng((dir_ / "shots/rivals.png").string(), rivals));
  ASSERT_TRUE(gvn_test::ReadPng((dir_ / "shots/again.png").string(), again));
  for (const RgbImage* selection : {&select, &again}) {
    for (int y = 74; y <= 354; y += 20) {
      EXPECT_TRUE(gvn_test::IsGrey(selection->at(110, y))) << y;
      EXPECT_TRUE(gvn_test::IsGrey(selection->at(430, y))) << y;
    }
  }
  EXPECT_EQ(ListedRows(rivals), 32);
  int page_number = 0;
  for (int y = 468; y < 480; ++y)
    for (int x = 560; x < 640; ++x) page_number += !gvn_test::IsBlack(rivals.at(x, y));
  EXPECT_EQ(page_number, 0);
  EXPECT_FALSE(fs::exists(dir_ / "search.tmp"));
  EXPECT_EQ(gvn_test::ReadFile(dir_ / "search.dbf"), table_before);
}

}  // namespace
