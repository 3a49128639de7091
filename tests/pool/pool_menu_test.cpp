// The POOL menu of gvn_135: ADD USER, DELETE USER and MAKE PICKS reached as a person reaches
// them, from start-up to QUIT PROGRAM.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/main_program.h"
#include "tests/pool/pool_test_support.h"

namespace {

using gvn_test::ReadRecords;
using gvn_test::StillWaits;

class PoolMenuTest : public pool_test::PoolScreenTest {
 protected:
  // POOL opens under the cursor; its items are ADD USER, DELETE USER, MAKE PICKS.
  void Pool(int item) {
    script_ << "move 130 5\nmove 120 " << 16 * item + 9 << "\nclick 120 " << 16 * item + 9 << "\n";
  }
  void Click(int x, int y, const char* how = "click") {
    script_ << "move " << x << " " << y << "\n" << how << " " << x << " " << y << "\n";
  }
  void Type(const std::string& text) { script_ << "type " << text << "\nkey enter\n"; }
  void Quit() { script_ << "move 600 5\nclick 570 25\n"; }

  std::ostringstream script_;
};

TEST_F(PoolMenuTest, AddDeleteAndMakePicksFromTheMenu) {
  gvn_test::AddGames({{"05", 1, 16, 16, "03.5", "41.0"}, {"05", 2, 17, 2, "07.0", "44.5"}});
  for (const char* name : {"ann one", "bob two", "cat three"}) {
    Pool(1);
    Type(name);
  }
  Pool(2);
  Type("2");  // BOB TWO
  Pool(3);
  Type("2");  // now CAT THREE
  Click(320, 20 * 5 + 71);  // Week 5
  Click(100, 16 + 48 + 8);  // the first game
  Click(116, 190 + 17 + 8);  // the visitor
  Click(328, 190 + 17 + 8);  // one star
  Click(116, 300 + 17 + 8);  // OVERS
  Click(328, 380 + 17 + 8);  // four stars
  Click(320, 438);           // DONE
  Click(320, 300, "rclick");
  Pool(3);
  Type("0");  // cancelled: back to the menu
  Quit();

  machine().QueueScript(script_.str());
  EXPECT_NO_THROW(shell::RunMainProgram());
  EXPECT_LE(machine().PendingEvents(), 1u);

  const std::vector<season::User> users = season::ReadUsers();
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0].name, "ANN ONE");
  EXPECT_EQ(users[1].name, "CAT THREE");
  EXPECT_TRUE(ReadRecords(season::PickTableName(users[0].file_key)).empty());
  const auto picks = ReadRecords(season::PickTableName(users[1].file_key));
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_EQ(picks[0].at("pick_ats"), "16");
  EXPECT_EQ(picks[0].at("star_ats"), "1");
  EXPECT_EQ(picks[0].at("pick_o_u"), "OV");
  EXPECT_EQ(picks[0].at("star_o_u"), "4");
  EXPECT_EQ(picks[1].at("pick_ats"), "00");
  EXPECT_EQ(picks[1].at("star_o_u"), "5");
  // Three tables were made and one removed: the two users' and nothing else.
  int tables = 0;
  for (const auto& [name, bytes] : pool_test::DirectoryFiles(dir_))
    tables += name.ends_with(".dbf") && name != "schedule.dbf" && name != "teamstat.dbf" &&
              name != "comp_pks.dbf";
  EXPECT_EQ(tables, 2);
}

}  // namespace
