// The pool formats over the real 1996 regular season: the schedule made by gvn-history from the
// data file, three members' straight, confidence, survivor and tiebreak picks by rules of their
// own (Bob joins in week 5, Cy misses week 4 of survivor), and gvn-report's page of week 17
// opened in headless Chromium at a phone's width. Every standing, the survivors left and each
// week's winners in the DOM are those this test counts on its own from the data file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "season/format_tables.h"
#include "season/tables.h"
#include "season/users.h"
#include "tests/season/season_script.h"
#include "tests/support/files.h"
#include "tests/support/run_command.h"
#include "tests/support/season_directory.h"
#include "tests/tools/browser.h"

namespace {

namespace fs = std::filesystem;
using season_test::RealGame;

constexpr int kWeeks = 17;
struct Member {
  const char* key;
  const char* name;
};
constexpr Member kAnn{"AAAAAAAA", "ANN SMITH"}, kBob{"BBBBBBBB", "BOB JONES"}, kCy{"CCCCCCCC", "CY YOUNG"};

std::string Code(int team) { return season::TwoDigitCode(team); }
std::string Weeks(int n) { return std::to_string(n) + (n == 1 ? " week" : " weeks"); }

// Who won a game: +1 the home team, -1 the visitor, 0 a tie.
int HomeResult(const RealGame& game) {
  return (game.home_score > game.visitor_score) - (game.home_score < game.visitor_score);
}

struct Count {
  int wins = 0, losses = 0, pushes = 0;
  std::string Text() const { return std::to_string(wins) + "-" + std::to_string(losses) + "-" + std::to_string(pushes); }
};

// The picks the members make, and what this test makes of them.
struct Pool {
  std::vector<season::WinnerPick> straight, confidence;
  std::vector<season::SurvivorPick> survivor;
  std::vector<season::TiebreakPick> tiebreak;
  std::map<std::string, Count> straight_count;
  std::map<std::string, int> confidence_points;
  std::map<std::string, std::string> run;  // the page's words for each run
  // By week: the straight and confidence winners' names, joined as the page joins them.
  std::map<int, std::string> straight_winners, confidence_winners;
};

Pool MakePool(const season_test::SeasonGames& season) {
  Pool pool;
  std::map<std::string, std::set<int>> used;  // survivor teams by member
  std::map<std::string, bool> out;
  std::map<std::string, int> survived;
  for (const auto& [week, games] : season) {
    const std::string code = season::SeasonWeekCode(week);
    const int n = static_cast<int>(games.size());
    std::map<std::string, int> wins, points;
    for (int k = 0; k < n; ++k) {
      const RealGame& game = games[static_cast<size_t>(k)];
      const int result = HomeResult(game);
      // Ann: the home team, numbered by the game's place; Bob from week 5: the visitor, the other
      // way round.
      struct Choice {
        const Member& member;
        bool home;
        int points;
      };
      std::vector<Choice> choices{{kAnn, true, k + 1}};
      if (week >= 5) choices.push_back({kBob, false, n - k});
      for (const Choice& choice : choices) {
        const std::string team = Code(choice.home ? game.home : game.visitor);
        pool.straight.push_back({choice.member.key, code, Code(game.home), Code(game.visitor), team, 0});
        pool.confidence.push_back({choice.member.key, code, Code(game.home), Code(game.visitor), team, choice.points});
        const int mine = choice.home ? result : -result;
        Count& count = pool.straight_count[choice.member.name];
        (mine > 0 ? count.wins : mine < 0 ? count.losses : count.pushes)++;
        if (mine > 0) {
          ++wins[choice.member.name];
          points[choice.member.name] += choice.points;
          pool.confidence_points[choice.member.name] += choice.points;
        } else {
          wins[choice.member.name] += 0;
          points[choice.member.name] += 0;
          pool.confidence_points[choice.member.name] += 0;
        }
      }
    }
    // The tiebreak: Ann guesses 40 every week, Bob 44 from week 5; the week's last game decides.
    pool.tiebreak.push_back({kAnn.key, code, 40});
    if (week >= 5) pool.tiebreak.push_back({kBob.key, code, 44});
    const int last_points = games.back().home_score + games.back().visitor_score;
    const auto winners = [&](const std::map<std::string, int>& score) {
      if (score.size() == 1 || score.at(kAnn.name) != score.at(kBob.name))
        return std::max_element(score.begin(), score.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
      const int ann = std::abs(40 - last_points), bob = std::abs(44 - last_points);
      if (ann != bob) return std::string(ann < bob ? kAnn.name : kBob.name);
      return std::string(40 <= last_points ? kAnn.name : kBob.name);  // under before over
    };
    pool.straight_winners[week] = winners(wins);
    pool.confidence_winners[week] = winners(points);

    // Survivor: Ann the first home team she has not used, Bob from week 5 the first visitor he
    // has not used, Cy the first favourite she has not used but nothing in week 4.
    struct Pick {
      const Member& member;
      bool wanted;
      int (*team)(const RealGame&);
    };
    const Pick picks[] = {
        {kAnn, true, [](const RealGame& g) { return g.home; }},
        {kBob, week >= 5, [](const RealGame& g) { return g.visitor; }},
        {kCy, week != 4, [](const RealGame& g) { return g.favourite; }},
    };
    for (const Pick& pick : picks) {
      const std::string name = pick.member.name;
      const bool started = pool.run.count(name) > 0;
      if (out[name] || (!pick.wanted && !started)) continue;
      if (!pick.wanted) {
        out[name] = true;
        pool.run[name] = "out in week " + code + ", no winning pick (" + Weeks(survived[name]) + " survived)";
        continue;
      }
      for (const RealGame& game : games) {
        const int team = pick.team(game);
        if (used[name].count(team)) continue;
        used[name].insert(team);
        pool.survivor.push_back({pick.member.key, code, Code(team)});
        const int result = team == game.home ? HomeResult(game) : -HomeResult(game);
        if (result > 0) {
          ++survived[name];
          pool.run[name] = "in, " + Weeks(survived[name]) + " survived";
        } else {
          out[name] = true;
          pool.run[name] = "out in week " + code + (result < 0 ? ", lost (" : ", tied (") + Weeks(survived[name]) + " survived)";
        }
        break;
      }
      if (!out[name] && pool.survivor.back().member != pick.member.key) {  // every team used
        out[name] = true;
        pool.run[name] = "out in week " + code + ", no winning pick (" + Weeks(survived[name]) + " survived)";
      }
    }
  }
  // A run still going meets the first play-off week without a pick.
  for (auto& [name, run] : pool.run)
    if (!out[name]) run = "out in week 18, no winning pick (" + Weeks(survived[name]) + " survived)";
  return pool;
}

// The rows of a table of the page: each row its cells' classes and texts.
using Row = tools_test::DomRow;
std::vector<Row> TableRows(const std::string& dom, const std::string& id) {
  return tools_test::TableRows(dom, id, std::regex("<td class=\"([^\"]*)\"[^>]*>(.*?)</td>"));
}
std::string CellOf(const Row& row, const std::string& cls) {
  for (const auto& [kind, text] : row)
    if (kind == cls) return text;
  return "<no " + cls + " cell>";
}
// name -> the text of the cell of that class, for each row of a table.
std::map<std::string, std::string> ByName(const std::string& dom, const std::string& id, const std::string& cls) {
  std::map<std::string, std::string> cells;
  for (const Row& row : TableRows(dom, id)) cells[CellOf(row, "name")] = CellOf(row, cls);
  return cells;
}

class FormatsOfASeason : public gvn_test::SeasonDirectory {};

TEST_F(FormatsOfASeason, ThePageShowsWhatTheTestCountsOnItsOwnInChromium) {
  const fs::path data = fs::path(GVN_SHARED_DATA_DIR) / "spreadspoke_scores.csv";
  if (!fs::exists(data)) GTEST_SKIP() << "the data file " << data << " is not there";
  fs::create_directories("season");
  gvn_test::CopyShippedFiles("season");
  ASSERT_EQ(gvn_test::RunCommand(std::string(GVN_BIN_DIR) + "/gvn-history --season 1996 " + data.string() +
                                 " season/schedule.dbf >history.out 2>&1")
                .status,
            0)
      << gvn_test::ReadFile("history.out");
  fs::current_path("season");
  season_test::SeasonGames season = season_test::LoadRegularSeason(data.string(), "football.dat", 1996);
  ASSERT_EQ(season.size(), static_cast<size_t>(kWeeks));
  const Pool pool = MakePool(season);
  ASSERT_TRUE(season::CreateSeasonTable(season::kCompPicksFile, season::kPickFields));
  const season::User users[] = {{kAnn.key, kAnn.name}, {kBob.key, kBob.name}, {kCy.key, kCy.name}};
  ASSERT_TRUE(season::WriteUsers(users));
  std::string error;
  ASSERT_TRUE(season::WriteSeasonFormats(*season::ParseFormatList("straight,confidence,survivor,tiebreak", error)));
  ASSERT_TRUE(season::WriteStraightPicks(pool.straight));
  ASSERT_TRUE(season::WriteConfidencePicks(pool.confidence));
  ASSERT_TRUE(season::WriteSurvivorPicks(pool.survivor));
  ASSERT_TRUE(season::WriteTiebreakPicks(pool.tiebreak));
  fs::current_path(dir_);

  ASSERT_EQ(gvn_test::RunCommand(std::string(GVN_BIN_DIR) + "/gvn-report --dir season --week 17 -o report.html 2>report.err")
                .status,
            0)
      << gvn_test::ReadFile("report.err");
  const tools_test::Browser browser = tools_test::FindBrowser(dir_);
  if (browser.binary.empty()) GTEST_SKIP() << "the page was written, but it cannot be opened: " << browser.why_not;
  const tools_test::BrowserRun dom = tools_test::RunBrowser(
      browser, "report.html", {"--window-size=390,2400", "--dump-dom", "--enable-logging=stderr", "--v=0"}, dir_, "dom");
  ASSERT_EQ(dom.status, 0) << dom.err;
  EXPECT_EQ(tools_test::ConsoleLines(dom.err), std::vector<std::string>{}) << "the page wrote to the console";

  const auto straight = ByName(dom.out, "straight-table", "number straight");
  const auto confidence = ByName(dom.out, "confidence-table", "number points");
  for (const Member& member : {kAnn, kBob}) {
    SCOPED_TRACE(member.name);
    EXPECT_EQ(straight.at(member.name), pool.straight_count.at(member.name).Text());
    EXPECT_EQ(confidence.at(member.name), std::to_string(pool.confidence_points.at(member.name)));
  }
  EXPECT_EQ(straight.at(kCy.name), "0-0-0");
  const auto runs = ByName(dom.out, "survivor-table", "run");
  const auto runs_in = ByName(dom.out, "survivor-table", "run in");
  std::string left;
  int still_in = 0;
  for (const Member& member : {kAnn, kBob, kCy}) {
    SCOPED_TRACE(member.name);
    const std::string& want = pool.run.at(member.name);
    const bool in = want.rfind("in,", 0) == 0;
    EXPECT_EQ((in ? runs_in : runs).count(member.name) ? (in ? runs_in : runs).at(member.name) : "<none>", want);
    if (in) left += std::string(left.empty() ? "" : ", ") + member.name, ++still_in;
  }
  EXPECT_NE(dom.out.find(std::to_string(still_in) + " of 3 members still in" + (left.empty() ? "." : ": " + left + ".")),
            std::string::npos);

  const std::vector<Row> winners = TableRows(dom.out, "winners-table");
  ASSERT_EQ(winners.size(), static_cast<size_t>(kWeeks));
  for (const Row& row : winners) {
    const int week = std::atoi(CellOf(row, "number").c_str());
    SCOPED_TRACE("week " + std::to_string(week));
    EXPECT_EQ(CellOf(row, "winners straight"), pool.straight_winners.at(week));
    EXPECT_EQ(CellOf(row, "winners confidence"), pool.confidence_winners.at(week));
  }

  // A phone's screenshot of the page, kept beside the test's folder for a look.
  const fs::path shot = dir_ / "formats_phone.png";
  const tools_test::BrowserRun phone =
      tools_test::RunBrowser(browser, "report.html", {"--window-size=390,6000", "--screenshot=" + shot.string()}, dir_, "phone");
  EXPECT_EQ(phone.status, 0) << phone.err;
  if (const char* work = std::getenv("GVN_TEST_WORK"); work != nullptr && phone.status == 0)
    fs::copy_file(shot, fs::path(work) / shot.filename(), fs::copy_options::overwrite_existing);
}

}  // namespace
