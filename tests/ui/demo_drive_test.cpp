// The toolkit demo run by gvn-drive from a script: the printed results, and screenshots of the
// week selector and of a message box checked where the screens place their parts.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/png_reader.h"
#include "tests/support/run_command.h"
#include "tests/support/season_directory.h"

namespace {

namespace fs = std::filesystem;
using gvn_test::RgbImage;

// A 32x32 warning sign: a yellow triangle with a grey mark, see-through around it.
void WriteWarningPicture(const std::string& path) {
  std::vector<uint8_t> b(54, 0);
  auto put32 = [&b](std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(10, 118);
  put32(14, 40);
  put32(18, 32);
  put32(22, 32);
  b[26] = 1;
  b[28] = 4;
  // The standard colours on the 8-bit scale, so that the box keeps its look under the picture's
  // palette; entry 0 is all zero and so see-through.
  const int standard[16][3] = {{0, 0, 0},    {0, 0, 43},   {0, 43, 0},   {0, 43, 43},
                               {43, 0, 0},   {43, 0, 43},  {43, 23, 0},  {53, 53, 53},
                               {43, 43, 43}, {0, 0, 63},   {0, 63, 0},   {0, 63, 63},
                               {63, 0, 0},   {63, 0, 63},  {63, 63, 0},  {63, 63, 63}};
  for (const auto& entry : standard) {
    b.push_back(static_cast<uint8_t>(entry[2] * 4));
    b.push_back(static_cast<uint8_t>(entry[1] * 4));
    b.push_back(static_cast<uint8_t>(entry[0] * 4));
    b.push_back(0);
  }
  for (int row = 0; row < 32; ++row) {  // bottom row first
    const int from_top = 31 - row;
    for (int x = 0; x < 32; x += 2) {
      auto colour = [&](int px) {
        const int half = from_top / 2;
        if (px < 16 - half || px > 15 + half || from_top < 2) return 0;
        if (px >= 15 && px <= 16 && from_top >= 10 && from_top <= 26 && from_top != 23) return 8;
        return 14;
      };
      b.push_back(static_cast<uint8_t>(colour(x) << 4 | colour(x + 1)));
    }
  }
  gvn_test::WriteFile(path, b);
}

using gvn_test::IsBlack;
using gvn_test::IsGrey;
using gvn_test::IsBlue;

using DemoUnderGvnDrive = gvn_test::SeasonDirectory;

TEST_F(DemoUnderGvnDrive, ScriptedClicksAndKeysGiveTheResultsAndTheShots) {
  const fs::path& work = dir_;
  fs::create_directories(work / "season");
  fs::create_directories(work / "shots");
  WriteWarningPicture((work / "season" / "warning.001").string());
  gvn_test::WriteFile(work / "script.txt",
                      "# the week selector, then Week 7\n"
                      "shot selector\n"
                      "move 320 210\n"
                      "click 320 210\n"
                      "shot message\n"
                      "key enter\n"
                      "shot input\n"
                      "type abc\n"
                      "key enter\n");
  const std::string command = std::string("timeout 60 ") + GVN_BIN_DIR + "/gvn-drive --dir " +
                              (work / "season").string() + " --shots " + (work / "shots").string() +
                              " demo " + (work / "script.txt").string() + " 2>" +
                              (work / "transcript.txt").string();
  const gvn_test::CommandResult run = gvn_test::RunCommand(command);
  EXPECT_EQ(run.status, 0) << command;
  EXPECT_EQ(run.out, "SelectWeek: 07\nMessageBox: closed\nInputBox: abc\n");

  RgbImage selector, message;
  ASSERT_TRUE(gvn_test::ReadPng((work / "shots" / "selector.png").string(), selector));
  ASSERT_TRUE(gvn_test::ReadPng((work / "shots" / "message.png").string(), message));
  ASSERT_EQ(selector.width, 640);
  ASSERT_EQ(selector.height, 480);
  ASSERT_EQ(message.width, 640);
  ASSERT_EQ(message.height, 480);

  // Selector, in screen pixels: Week 7's button spans x 248-392 and y 201-221, its lit edges white.
  EXPECT_TRUE(IsGrey(selector.at(252, 210)));
  EXPECT_TRUE(IsGrey(selector.at(388, 218)));
  EXPECT_EQ(selector.at(247, 210).r, 255);
  EXPECT_TRUE(IsBlack(selector.at(240, 210)));
  EXPECT_TRUE(IsBlack(selector.at(394, 210)));
  // PreSeason stops after 9 rows; EXIT sits at screen y 369-417.
  EXPECT_TRUE(IsGrey(selector.at(60, 258)));
  EXPECT_TRUE(IsBlack(selector.at(60, 300)));
  EXPECT_TRUE(IsGrey(selector.at(60, 410)));
  EXPECT_TRUE(IsBlack(selector.at(60, 420)));

  // Message box: the frame at screen (194, 201)-(444, 311), its blue title bar, the picture at
  // the left with its lower left corner at (196, 261).
  EXPECT_TRUE(IsGrey(message.at(196, 305)));
  EXPECT_TRUE(IsBlue(message.at(440, 210)));
  EXPECT_TRUE(IsBlack(message.at(190, 250)));
  EXPECT_TRUE(IsBlack(message.at(450, 250)));
  const RgbImage::Pixel sign = message.at(196 + 10, 261 - 5);
  EXPECT_TRUE(sign.r > 200 && sign.g > 200 && sign.b < 50) << sign.r << "," << sign.g << "," << sign.b;
}

}  // namespace
