// The pool formats picked on a phone: Ann's link opened in a real Chromium 390 pixels wide
// (chromium-driver and python3-selenium), her straight and confidence picks of every game, a
// survivor team and a tiebreak guess saved with each format's button; Bob's picks posted as his
// browser would. The tables read back by python3-dbf; forged posts (a confidence number twice, a
// survivor team used before, a pick after the lock) refused without a byte changed; and, with
// the scores in, the pool page's standings, survivors and weekly winners as this test counts
// them on its own from those scores.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/files.h"
#include "season/format_tables.h"
#include "tests/serve/serve_fixture.h"
#include "tests/support/files.h"
#include "tests/support/run_command.h"
#include "tests/tools/browser.h"

namespace {

namespace fs = std::filesystem;
using serve_test::ServeTest;

// Week 1 in the schedule's order, and the final scores this test sets once the picks are in.
struct ScoredGame {
  // The game's record number in the schedule, used to set its score. The numbers skip 4, so they
  // cannot be derived from the position in kWeek.
  int32_t record;
  const char *home, *visitor;
  int home_points, visitor_points;
};
// Covers a home win, a visitor win and a tie. The last game's 31 + 3 gives the tiebreak total of
// 34.
constexpr ScoredGame kWeek[] = {{1, "01", "02", 24, 17}, {2, "03", "04", 10, 13}, {3, "05", "06", 20, 20}, {5, "07", "08", 31, 3}};

struct MemberPicks {
  const char* key;
  const char* name;
  // The three arrays run parallel to kWeek: entry g is the pick for game g, and points[g] is the
  // confidence number given to confidence[g]. A member uses each number from 1 to 4 once.
  const char* straight[4];
  const char* confidence[4];
  int points[4];
  const char* survivor;
  int tiebreak;
};
// With the scores above Ann counts 2-1-1 straight and 2 confidence points, from 07 alone. Her
// survivor team 05 ties, which ends her run, and her guess of 44 is 10 over.
constexpr MemberPicks kAnn{"AAAAAAAA", "ANN SMITH", {"01", "04", "05", "08"}, {"02", "03", "05", "07"}, {4, 1, 3, 2}, "05", 44};
// Bob counts 1-2-1 straight and 1 + 4 = 5 confidence points. His survivor team 01 wins and his
// guess is 4 under. So Ann wins the straight week and Bob the other two, which would show up a
// page that mixed the formats.
constexpr MemberPicks kBob{"BBBBBBBB", "BOB JONES", {"02", "03", "06", "07"}, {"01", "04", "06", "08"}, {1, 4, 2, 3}, "01", 30};
constexpr const char* kAnnUsed = "03";  // Ann's survivor team of week 2, picked before

// +1 a win for the team, -1 a loss, 0 a tie.
int Result(const ScoredGame& game, const std::string& team) {
  // Gives 1, 0 or -1 as seen from the home side. A team that is not the home team is taken as the
  // visitor, so callers must pass a team of this game.
  const int home = (game.home_points > game.visitor_points) - (game.home_points < game.visitor_points);
  return team == game.home ? home : -home;
}

// What the page should say of a member, counted here from the scores.
struct Counted {
  int wins = 0, losses = 0, pushes = 0, points = 0;
  std::string run;
  int tiebreak_distance = 0;
  bool tiebreak_over = false;
};
Counted Count(const MemberPicks& member) {
  Counted counted;
  for (size_t g = 0; g < std::size(kWeek); ++g) {
    const int straight = Result(kWeek[g], member.straight[g]);
    (straight > 0 ? counted.wins : straight < 0 ? counted.losses : counted.pushes)++;
    // Only a win earns the number; a tie earns nothing, as with Ann's 3 on game 0506.
    if (Result(kWeek[g], member.confidence[g]) > 0) counted.points += member.points[g];
    if (member.survivor == std::string(kWeek[g].home) || member.survivor == std::string(kWeek[g].visitor)) {
      const int survived = Result(kWeek[g], member.survivor);
      counted.run = survived > 0 ? "in, 1 week survived" : survived < 0 ? "out in week 01, lost (0 weeks survived)"
                                                                      : "out in week 01, tied (0 weeks survived)";
    }
  }
  const ScoredGame& last = kWeek[std::size(kWeek) - 1];  // no game days: the last record decides
  const int total = last.home_points + last.visitor_points;
  counted.tiebreak_distance = std::abs(member.tiebreak - total);
  counted.tiebreak_over = member.tiebreak > total;
  return counted;
}

// The one of the two that wins a week on `score`, the tiebreak telling a tie apart.
std::string WinnerOf(int ann, int bob, const Counted& a, const Counted& b) {
  // The higher score wins outright, then the closer tiebreak guess, then the guess that did not go
  // over the total.
  if (ann != bob) return ann > bob ? kAnn.name : kBob.name;
  if (a.tiebreak_distance != b.tiebreak_distance) return a.tiebreak_distance < b.tiebreak_distance ? kAnn.name : kBob.name;
  return !a.tiebreak_over ? kAnn.name : kBob.name;
}

// Builds the argument that carries a member's picks to phone_formats.py. Confidence entries are
// pairs of team and number, such as 02 with 4 for Ann's first game. Nothing is escaped, so the
// values must stay plain codes and numbers without quotes.
std::string Json(const MemberPicks& member) {
  const auto list = [](const char* const (&items)[4]) {
    std::string text;
    for (const char* item : items) text += std::string(text.empty() ? "" : ",") + "\"" + item + "\"";
    return "[" + text + "]";
  };
  std::string games, confidence;
  for (size_t g = 0; g < std::size(kWeek); ++g) {
    games += std::string(g ? "," : "") + "\"" + kWeek[g].home + kWeek[g].visitor + "\"";
    confidence += std::string(g ? "," : "") + "[\"" + member.confidence[g] + "\"," + std::to_string(member.points[g]) + "]";
  }
  return "{\"games\":[" + games + "],\"straight\":" + list(member.straight) + ",\"confidence\":[" + confidence +
         "],\"survivor\":\"" + member.survivor + "\",\"used\":[\"" + kAnnUsed + "\"],\"tiebreak\":" +
         std::to_string(member.tiebreak) + "}";
}

using Row = tools_test::DomRow;
// Maps each member's name to the text of one cell in the table with this id. cls must equal the
// cell's whole class attribute: "number straight" matches where "straight" alone would not. A row
// without such a cell keeps the placeholder text, so a failed comparison says what was lacking.
std::map<std::string, std::string> ByName(const std::string& page, const std::string& id, const std::string& cls) {
  std::map<std::string, std::string> cells;
  for (const Row& row : tools_test::TableRows(page, id, std::regex("<td class=\"([^\"]*)\"[^>]*>(.*?)</td>"))) {
    std::string name, text = "<no " + cls + " cell>";
    for (const auto& [kind, cell] : row) {
      if (kind == "name") name = cell;
      if (kind == cls) text = cell;
    }
    cells[name] = text;
  }
  return cells;
}

TEST_F(ServeTest, AMemberPicksThePoolFormatsOnAPhoneAndThePoolPageCountsThem) {
  for (const char* tool : {"/usr/bin/chromium", "/usr/bin/chromedriver", "/usr/bin/python3"})
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << tool << " is not installed (scripts/deps installs it)";
  AddGame("01", "07", "08", "07", "02.5", "45.0");
  OpenUntil(3600);
  std::string error;
  ASSERT_TRUE(season::WriteSeasonFormats(*season::ParseFormatList("straight,confidence,survivor,tiebreak", error)));
  // Written before the server starts, so team 03 is already used when Ann's page offers survivor
  // teams.
  ASSERT_TRUE(season::WriteSurvivorPicks(std::vector<season::SurvivorPick>{{kAnn.key, "02", kAnnUsed}}));
  StartServer();

  const fs::path work = dir_ / "browser";
  fs::create_directory(work);
  const std::string url = "http://127.0.0.1:" + std::to_string(server_->port()) + MemberPath();
  // The timeout ends a hung browser after 150 seconds. Standard error goes to its own file, which
  // the assertion below prints if the script fails; exit status 77 is the script's way to ask for
  // a skip.
  const gvn_test::CommandResult browser = gvn_test::RunCommand(
      "timeout 150 /usr/bin/python3 '" + std::string(GVN_SOURCE_DIR) + "/tests/serve/phone_formats.py' '" + url + "' '" +
      work.string() + "' '" + Json(kAnn) + "' 2>'" + (work / "selenium.err").string() + "'");
  if (browser.status == 77) GTEST_SKIP() << browser.out;
  ASSERT_EQ(browser.status, 0) << browser.out << gvn_test::ReadFile(work / "selenium.err");

  // Bob's forms, as his browser posts them.
  const std::string bob = "/m/" + gvn_serve::ReadTokens().at(kBob.key);
  httplib::Params straight{{"format", "straight"}}, confidence{{"format", "confidence"}};
  for (size_t g = 0; g < std::size(kWeek); ++g) {
    const std::string game = std::string(kWeek[g].home) + kWeek[g].visitor;
    straight.emplace("straight." + game, kBob.straight[g]);
    confidence.emplace("confidence." + game, kBob.confidence[g]);
    confidence.emplace("points." + game, std::to_string(kBob.points[g]));
  }
  for (const httplib::Params& form : {straight, confidence, httplib::Params{{"format", "survivor"}, {"survivor", kBob.survivor}},
                                      httplib::Params{{"format", "tiebreak"}, {"tiebreak", std::to_string(kBob.tiebreak)}}})
    ASSERT_EQ(Post(bob, form)->status, 200) << form.begin()->second;

  // python3-dbf reads every table, field by field.
  const gvn_test::CommandResult read = gvn_test::RunCommand(
      "/usr/bin/python3 -c \"import dbf\n"
      "for name in ('straight', 'confiden', 'survivor', 'tiebreak'):\n"
      "    t = dbf.Table(name + '.dbf')\n"
      "    t.open()\n"
      "    for r in t:\n"
      "        print(name, ' '.join(f.strip() for f in r))\n"
      "    t.close()\"");
  ASSERT_EQ(read.status, 0) << read.out;
  std::string expected;
  // Rows are expected in the order they were saved: all of Ann's, then Bob's, each in schedule
  // order.
  for (const MemberPicks& member : {kAnn, kBob})
    for (size_t g = 0; g < std::size(kWeek); ++g)
      expected += std::string("straight ") + member.key + " 01 " + kWeek[g].home + " " + kWeek[g].visitor + " " + member.straight[g] + "\n";
  for (const MemberPicks& member : {kAnn, kBob})
    for (size_t g = 0; g < std::size(kWeek); ++g)
      expected += std::string("confiden ") + member.key + " 01 " + kWeek[g].home + " " + kWeek[g].visitor + " " +
                  member.confidence[g] + " " + std::to_string(member.points[g]) + "\n";
  // Ann's week 2 pick comes first because it was in the table before week 1 was picked.
  expected += std::string("survivor ") + kAnn.key + " 02 " + kAnnUsed + "\n";
  for (const MemberPicks& member : {kAnn, kBob}) expected += std::string("survivor ") + member.key + " 01 " + member.survivor + "\n";
  for (const MemberPicks& member : {kAnn, kBob}) expected += std::string("tiebreak ") + member.key + " 01 " + std::to_string(member.tiebreak) + "\n";
  EXPECT_EQ(read.out, expected);

  // Forged posts change no byte of any table.
  const auto bytes = [] {
    std::string all;
    for (const char* table : {season::kStraightFile, season::kConfidenceFile, season::kSurvivorFile, season::kTiebreakFile})
      all += gvn_test::ReadFile(table);
    return all;
  };
  const std::string before = bytes();
  // The number 1 is given to two games. This post and the next come before the scores, so they are
  // refused by the format's own rules and not by a lock.
  EXPECT_EQ(Post(MemberPath(), {{"format", "confidence"}, {"confidence.0102", "01"}, {"points.0102", "1"},
                                {"confidence.0304", "04"}, {"points.0304", "1"}})->status, 409);
  EXPECT_EQ(Post(MemberPath(), {{"format", "survivor"}, {"survivor", kAnnUsed}})->status, 409);
  // Scores go into the schedule, not into the four compared tables, so the bytes taken earlier
  // still apply. They lock the games while the week's deadline is still ahead.
  for (const ScoredGame& game : kWeek)
    Score(game.record, std::to_string(game.home_points).c_str(), std::to_string(game.visitor_points).c_str());
  EXPECT_EQ(Post(MemberPath(), {{"format", "straight"}, {"straight.0102", "02"}})->status, 409);
  // 34 is the exact total just scored, so accepting it would hand Ann the tiebreak.
  EXPECT_EQ(Post(MemberPath(), {{"format", "tiebreak"}, {"tiebreak", "34"}})->status, 409);
  EXPECT_EQ(bytes(), before);

  // The pool page, against this test's own count.
  const httplib::Result pool = client().Get("/");
  ASSERT_TRUE(pool);
  ASSERT_EQ(pool->status, 200);
  const Counted ann = Count(kAnn), bobs = Count(kBob);
  const auto straight_cells = ByName(pool->body, "straight-table", "number straight");
  const auto points_cells = ByName(pool->body, "confidence-table", "number points");
  for (const auto& [member, counted] : {std::pair{kAnn, ann}, std::pair{kBob, bobs}}) {
    SCOPED_TRACE(member.name);
    EXPECT_EQ(straight_cells.at(member.name), std::to_string(counted.wins) + "-" + std::to_string(counted.losses) + "-" +
                                                  std::to_string(counted.pushes));
    EXPECT_EQ(points_cells.at(member.name), std::to_string(counted.points));
    // The class differs with the outcome: a member still in has a "run in" cell, one who is out a
    // "run" cell.
    const bool in = counted.run.starts_with("in,");
    EXPECT_EQ(ByName(pool->body, "survivor-table", in ? "run in" : "run").at(member.name), counted.run);
  }
  std::string left;
  for (const auto& [member, counted] : {std::pair{kAnn, ann}, std::pair{kBob, bobs}})
    if (counted.run.starts_with("in,")) left += std::string(left.empty() ? "" : ", ") + member.name;
  EXPECT_NE(pool->body.find("still in" + (left.empty() ? std::string(".") : ": " + left + ".")), std::string::npos);
  const std::vector<Row> weeks = tools_test::TableRows(pool->body, "winners-table", std::regex("<td class=\"([^\"]*)\"[^>]*>(.*?)</td>"));
  ASSERT_EQ(weeks.size(), 1u);
  // Turns the row's pairs of class and text into a lookup. A missing class gives an empty string,
  // which fails the comparison.
  std::map<std::string, std::string> week_1(weeks[0].begin(), weeks[0].end());
  EXPECT_EQ(week_1["winners straight"], WinnerOf(ann.wins, bobs.wins, ann, bobs));
  EXPECT_EQ(week_1["winners confidence"], WinnerOf(ann.points, bobs.points, ann, bobs));
  // Equal scores of 0 leave the decision to the tiebreak alone: 4 off beats 10 off, so Bob wins.
  EXPECT_EQ(week_1["winners tiebreak"], WinnerOf(0, 0, ann, bobs));
  // Keeps a copy of the picture in the folder GVN_TEST_WORK names, if set. Without
  // overwrite_existing, copy_file would throw on a repeated run.
  if (const char* keep = std::getenv("GVN_TEST_WORK"); keep != nullptr && fs::exists(work / "phone_formats.png"))
    fs::copy_file(work / "phone_formats.png", fs::path(keep) / "phone_formats.png", fs::copy_options::overwrite_existing);
}

}  // namespace
