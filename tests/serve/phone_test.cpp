// A member picks on a phone: the link opened in a real Chromium 390 pixels wide (through
// chromium-driver and python3-selenium), three games picked and saved; the pick table read back
// by python3-dbf and shown by gvn_135's own pick screen (through gvn-drive) with the same picks;
// the locked game's controls disabled and a forged post for it refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "tests/season/season_script.h"
#include "tests/serve/serve_fixture.h"
#include "tests/support/files.h"
#include "tests/support/png_reader.h"
#include "tests/support/run_command.h"
#include "ui/screen_kit.h"

namespace {

namespace fs = std::filesystem;
using serve_test::ServeTest;

struct Expected {
  int row;
  const char *team, *star, *side, *side_star;
};
constexpr Expected kPicked[] = {{1, "02", "3", "UN", "0"}, {2, "03", "1", "OV", "2"}, {3, "06", "4", "UN", "1"}};

TEST_F(ServeTest, AMemberPicksThreeGamesOnAPhoneAndGvn135ShowsTheSamePicks) {
  for (const char* tool : {"/usr/bin/chromium", "/usr/bin/chromedriver", "/usr/bin/python3"})
    if (!fs::exists(tool)) GTEST_SKIP() << tool << " is not installed (scripts/deps installs it)";
  AddGame("01", "07", "08", "07", "02.5", "45.0");
  Score(5, "27", "20");  // the fourth game of week 1 is locked by its score
  OpenUntil(3600);
  StartServer();

  const fs::path work = dir_ / "browser";
  fs::create_directory(work);
  const std::string url = "http://127.0.0.1:" + std::to_string(server_->port()) + MemberPath();
  const gvn_test::CommandResult browser = gvn_test::RunCommand(
      "timeout 120 /usr/bin/python3 '" + std::string(GVN_SOURCE_DIR) + "/tests/serve/phone_picks.py' '" + url + "' '" +
      work.string() + "' 2>'" + (work / "selenium.err").string() + "'");
  if (browser.status == 77) GTEST_SKIP() << browser.out;
  ASSERT_EQ(browser.status, 0) << browser.out << gvn_test::ReadFile(work / "selenium.err");

  // A forged post for the locked game changes nothing.
  const std::string before = gvn_test::ReadFile(platform::ResolveExistingName("AAAAAAAA.dbf"));
  const httplib::Result forged = Post(MemberPath(), {{"game.4", "0708"}, {"ats.4", "08"}, {"atsstar.4", "4"}});
  ASSERT_TRUE(forged);
  EXPECT_EQ(forged->status, 409);
  EXPECT_EQ(gvn_test::ReadFile(platform::ResolveExistingName("AAAAAAAA.dbf")), before);
  StopServer();

  // python3-dbf reads the pick fields, by number: the first four records of the member's table.
  const gvn_test::CommandResult read = gvn_test::RunCommand(
      "/usr/bin/python3 -c \"import dbf\n"
      "t = dbf.Table('" + platform::ResolveExistingName("AAAAAAAA.dbf") + "')\n"
      "t.open()\n"
      "for r in t:\n"
      "    print(r[0].strip(), r[1].strip(), r[2].strip(), r[6].strip() + r[7].strip() + r[8].strip() + r[9].strip())\n"
      "t.close()\"");
  ASSERT_EQ(read.status, 0);
  EXPECT_EQ(read.out, "01 01 02 023UN0\n01 03 04 031OV2\n01 05 06 064UN1\n01 07 08 005005\n");

  // gvn_135's pick screen for member 1, week 1: each pick's bar in its rating's colour, which the
  // legend on the same screen shows.
  season_test::OperatorScript script;
  script.MakePicks(1, 1, {}, "list");
  script.Quit();
  gvn_test::WriteFile(work / "picks.script", script.text());
  const std::string command = std::string("'") + GVN_BIN_DIR + "/gvn-drive' --dir '" + dir_.string() + "' --shots '" +
                              (work / "shots").string() + "' gvn_135 '" + (work / "picks.script").string() +
                              "' >'" + (work / "drive.out").string() + "' 2>'" + (work / "drive.err").string() + "'";
  ASSERT_EQ(gvn_test::RunCommand(command).status, 0) << "see " << (work / "drive.err").string();
  gvn_test::RgbImage shot;
  ASSERT_TRUE(gvn_test::ReadPng((work / "shots" / "list.png").string(), shot));
  auto legend = [&](const char* star) { return shot.at(128 * (star[0] - '0') + 100, 384 + ui::kViewportTop + 8); };
  auto same = [](gvn_test::RgbImage::Pixel a, gvn_test::RgbImage::Pixel b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  for (const Expected& pick : kPicked) {
    const int y = 16 * pick.row + 32 + ui::kViewportTop + 8;
    EXPECT_TRUE(same(shot.at(470, y), legend(pick.star))) << "row " << pick.row << " against the spread";
    EXPECT_TRUE(same(shot.at(510, y), legend(pick.side_star))) << "row " << pick.row << " over/under";
  }
  EXPECT_TRUE(gvn_test::IsBlack(shot.at(470, 16 * 4 + 32 + ui::kViewportTop + 8))) << "row 4 has no pick";
  // And the table is as the browser left it after gvn_135's visit.
  const std::vector<season::Pick> picks = season::ReadPicks("AAAAAAAA.dbf", "01");
  ASSERT_EQ(picks.size(), 4u);
  for (const Expected& pick : kPicked) {
    const season::Pick& stored = picks[static_cast<size_t>(pick.row - 1)];
    EXPECT_EQ(stored.ats_pick + stored.ats_star + stored.total_pick + stored.total_star,
              std::string(pick.team) + pick.star + pick.side + pick.side_star);
  }
}

}  // namespace
