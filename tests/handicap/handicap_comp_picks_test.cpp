// The computer picks screen reached as a person reaches it: gvn_135 started in a season
// directory, VIEW, COMPUTER PICKS, Week 5; then the screen waits for its click with the rows and
// the coloured pick boxes drawn. Once in-process, once through gvn-drive and its screenshot.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "handicap/computer_picks.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "season_fixture.h"
#include "shell/main_program.h"
#include "season/codes.h"
#include "ui/screen_kit.h"

namespace {

using hcptest::PointsOnlyStats;
using hcptest::VisitorRawPoints;

using ui::kViewportTop;
constexpr int RowY(int game) { return 112 + 16 * game; }

int CountScreenColour(int left, int top, int right, int bottom, int colour) {
  int count = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) count += gfx::ScreenPixel(x, y) == colour;
  return count;
}

constexpr const char* kMenuToWeekFive =
    "move 70 5\n"        // VIEW opens under the cursor
    "move 100 40\n"
    "click 100 40\n"     // COMPUTER PICKS
    "move 300 170\n"
    "click 300 170\n";  // Week 5

// The season of both tests: three games of week 05, one of week 04 that must not show.
void MakeSeason() {
  hcptest::CreateSeasonFiles();
  for (const char* picture : {"main.001", "warning.001"}) {
    const std::filesystem::path shipped = std::filesystem::path(GVN_SHARE_DIR) / picture;
    std::error_code missing;
    if (!std::filesystem::copy_file(shipped, picture, missing)) {
      std::ofstream(picture) << "not a picture";  // the opening picture only has to exist
    }
  }
  // Three games of week 05 (predicted score, lines) and one of week 04 that must not show.
  hcptest::AddGame({{"week", "04"}, {"home", "07"}, {"visitor", "08"}});
  hcptest::AddGame({{"week", "05"}, {"home", "01"}, {"visitor", "20"}, {"favorite", "01"},
                    {"spread", "03.5"}, {"ov_un", "30.0"}});  // 28-10: home ***, over **
  hcptest::AddGame({{"week", "05"}, {"home", "02"}, {"visitor", "21"}, {"favorite", "21"},
                    {"spread", "07.0"}, {"ov_un", "30.0"}});  // 20-20: home *, over ***
  hcptest::AddGame({{"week", "05"}, {"home", "03"}, {"visitor", "22"}, {"favorite", "03"},
                    {"spread", "01.0"}, {"ov_un", "58.0"}});  // 10-30: visitor ****, under ***
  hcptest::SetStats(1, PointsOnlyStats(28));
  hcptest::SetStats(20, PointsOnlyStats(VisitorRawPoints(10)));
  hcptest::SetStats(2, PointsOnlyStats(20));
  hcptest::SetStats(21, PointsOnlyStats(VisitorRawPoints(20)));
  hcptest::SetStats(3, PointsOnlyStats(10));
  hcptest::SetStats(22, PointsOnlyStats(VisitorRawPoints(30)));
}

TEST(ComputerPicksScreen, FromTheMenuToAWeeksPicks) {
  hcptest::SeasonDir dir("ComputerPicksScreen");
  MakeSeason();
  platform::HeadlessScope scope;
  scope.machine().QueueScript(kMenuToWeekFive);
  EXPECT_THROW(shell::RunMainProgram(), platform::ScriptExhausted);
  const std::string shot = (dir.path().parent_path() / "handicap_comp_picks.png").string();
  scope.machine().SaveSnapshot(shot);

  // The picks are stored before the screen waits.
  const auto records = hcptest::ReadRecords(season::kCompPicksFile);
  ASSERT_EQ(records.size(), 3u);

  // Pick boxes: against the spread at x 480-536, on the total at 560-616, rows from y 128. A box
  // is 17 rows high, so its last row is the next box's first.
  struct Box { int game; int left; int colour; };
  const Box boxes[] = {
      {1, 480, 14}, {1, 560, 10}, {2, 480, 13}, {2, 560, 14}, {3, 480, 12}, {3, 560, 14},
  };
  for (const Box& box : boxes) {
    const int top = RowY(box.game) + kViewportTop;
    SCOPED_TRACE("game " + std::to_string(box.game) + " x " + std::to_string(box.left));
    EXPECT_EQ(gfx::ScreenPixel(box.left + 20, top + 15), box.colour);  // below the text
    EXPECT_EQ(gfx::ScreenPixel(box.left + 55, top + 8), box.colour);   // right of the text
    // The black text inside the box.
    EXPECT_GT(CountScreenColour(box.left + 1, top + 1, box.left + 50, top + 14, 0), 20);
  }
  // No fourth row: week 04's game is not listed.
  EXPECT_EQ(CountScreenColour(0, RowY(4) + kViewportTop + 1, 639, RowY(4) + kViewportTop + 15, 0),
            640 * 15);

  // Favourites in red, the others in light blue: home of games 1 and 3, visitor of game 2.
  struct Name { int game; int x; int colour; };
  for (const Name& name : {Name{1, 0, 12}, Name{1, 176, 9}, Name{2, 0, 9}, Name{2, 176, 12},
                           Name{3, 0, 12}, Name{3, 176, 9}}) {
    const int top = RowY(name.game) + kViewportTop;
    SCOPED_TRACE("name of game " + std::to_string(name.game) + " at x " + std::to_string(name.x));
    EXPECT_GT(CountScreenColour(name.x, top, name.x + 170, top + 15, name.colour), 30);
    EXPECT_EQ(CountScreenColour(name.x, top, name.x + 170, top + 15, 21 - name.colour), 0);
  }

  // The legend from the plain pick to four stars, each button in its rating's colour.
  const int legend_y = 28 + kViewportTop;
  const struct { int x; int colour; } legend[] = {{10, 9}, {140, 13}, {270, 10}, {400, 14}, {530, 12}};
  for (const auto& button : legend) EXPECT_EQ(gfx::ScreenPixel(button.x, legend_y), button.colour);
  // The title line in light cyan at the top of the viewport, the DONE line in grey at y 420.
  EXPECT_GT(CountScreenColour(0, kViewportTop, 639, kViewportTop + 14, 11), 200);
  EXPECT_GT(CountScreenColour(0, 420 + kViewportTop, 320, 434 + kViewportTop, 7), 50);
}

struct Rgb8 {
  int r, g, b;
};
std::vector<Rgb8> ReadPng(const std::string& path, int& width) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<Rgb8> pixels;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return pixels;
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return pixels;
  }
  width = static_cast<int>(image.width);
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) pixels.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
  return pixels;
}

TEST(ComputerPicksScreen, ThroughGvnDrive) {
  hcptest::SeasonDir dir("ComputerPicksDrive");
  MakeSeason();
  std::ofstream(dir.path() / "script") << kMenuToWeekFive << "shot comp_picks\n";
  const std::string command = std::string("timeout 60 ") + GVN_BIN_DIR + "/gvn-drive --dir " +
                              dir.path().string() + " --shots " + dir.path().string() + " gvn_135 " +
                              (dir.path() / "script").string() + " 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);  // the screen still waits for its click

  EXPECT_EQ(hcptest::ReadRecords(season::kCompPicksFile).size(), 3u);
  int width = 0;
  const std::vector<Rgb8> shot = ReadPng((dir.path() / "comp_picks.png").string(), width);
  ASSERT_EQ(width, 640);
  ASSERT_EQ(shot.size(), 640u * 480u);
  std::filesystem::copy_file(dir.path() / "comp_picks.png",
                             dir.path().parent_path() / "handicap_comp_picks_drive.png",
                             std::filesystem::copy_options::overwrite_existing);
  auto at = [&](int x, int y) { return shot[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)]; };
  auto high = [](int c) { return c > 200; };
  auto low = [](int c) { return c < 40; };
  // Game 1 against the spread: three stars, yellow; on the total: two stars, light green.
  const Rgb8 ats = at(500, RowY(1) + kViewportTop + 15);
  EXPECT_TRUE(high(ats.r) && high(ats.g) && low(ats.b));
  const Rgb8 total = at(580, RowY(1) + kViewportTop + 15);
  EXPECT_TRUE(low(total.r) && high(total.g) && low(total.b));
  // Game 2: one star, light magenta; game 3: four stars, light red.
  const Rgb8 one_star = at(500, RowY(2) + kViewportTop + 15);
  EXPECT_TRUE(high(one_star.r) && low(one_star.g) && high(one_star.b));
  const Rgb8 four_stars = at(500, RowY(3) + kViewportTop + 15);
  EXPECT_TRUE(high(four_stars.r) && low(four_stars.g) && low(four_stars.b));
}

}  // namespace
