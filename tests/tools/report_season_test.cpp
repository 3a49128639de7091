// The pool's page of a real season: the 1996 regular season played through gvn_135 as an
// operator plays it (schedule, spreads, statistics, the computer's picks, the scores), with three
// members added and picking on the pool screens, one of them named "<b>x</b>". gvn-report writes
// week 5's page, which headless Chromium opens: it renders without a console message, its
// standings and the week's results in the DOM are those this test scores on its own from the
// data file, the name shows as text, and screenshots of it are kept in the test's work folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "season/codes.h"
#include "season/records.h"
#include "season/users.h"
#include "shell/main_program.h"
#include "tests/season/season_script.h"
#include "tests/support/png_reader.h"
#include "tests/support/run_command.h"
#include "tests/support/files.h"
#include "tests/support/season_directory.h"
#include "tests/tools/browser.h"

namespace {

namespace fs = std::filesystem;
using season_test::OperatorScript;
using season_test::RealGame;

constexpr int kReportWeek = 5;
const char* const kMembers[] = {"ANN SMITH", "BOB JONES", "<b>x</b>"};
const char* const kStars[] = {"0", "1", "2", "3", "4"};

// Each member's picks by a rule of its own, so that the test knows every one: the first picks
// every game of weeks 3-6, the second every game of weeks 4-7, the third five games of week 5.
std::vector<OperatorScript::GamePick> MemberPicks(int member, int week, size_t games) {
  std::vector<OperatorScript::GamePick> picks;
  const bool picking = (member == 1 && week >= 3 && week <= 6) || (member == 2 && week >= 4 && week <= 7) ||
                       (member == 3 && week == kReportWeek);
  if (!picking) return picks;
  for (size_t i = 0; i < (member == 3 ? std::min<size_t>(5, games) : games); ++i) {
    const int row = static_cast<int>(i) + 1;
    if (member == 1) picks.push_back({row, true, kStars[i % 5], i % 3 != 0, kStars[(i + 1) % 5]});
    if (member == 2) picks.push_back({row, i % 2 == 1, "0", false, "2"});
    if (member == 3) picks.push_back({row, false, "4", true, "1"});
  }
  return picks;
}

// --- The test's own scoring ----------------------------------------------------------------

struct Counts {
  int wins = 0, losses = 0, pushes = 0;
  void Add(double margin) { (margin > 0 ? wins : margin < 0 ? losses : pushes) += 1; }
  std::string Text() const { return std::to_string(wins) + "-" + std::to_string(losses) + "-" + std::to_string(pushes); }
  // Wins among wins and losses, to a tenth of a percent, a half rounded up.
  std::string Share() const {
    const int decided = wins + losses;
    if (decided == 0) return "-";
    const int tenths = (wins * 2000 + decided) / (2 * decided);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
  }
};

// One entrant's picks scored: the season's sides and the week's ten rating columns.
struct Scored {
  std::string name;
  Counts spread, total, all;
  std::array<Counts, 10> week;  // the report's week, by rating: against the spread 0-4, total 5-9
};

// A pick's rating as a column 0-4, or -1 for a pick that is not rated.
int Rating(const std::string& star) { return star.size() == 1 && star[0] >= '0' && star[0] <= '4' ? star[0] - '0' : -1; }

Scored ScoreOnItsOwn(const std::string& name, const std::vector<season::Pick>& picks,
                     const season_test::SeasonGames& season) {
  Scored scored{name, {}, {}, {}, {}};
  for (const season::Pick& pick : picks) {
    const int week = std::atoi(pick.week.c_str());
    const int home = std::atoi(pick.home.c_str()), visitor = std::atoi(pick.visitor.c_str());
    const auto games = season.find(week);
    if (games == season.end()) continue;
    for (const RealGame& game : games->second) {
      if (game.home != home || game.visitor != visitor) continue;
      const int picked = std::atoi(pick.ats_pick.c_str());
      if (const int rating = Rating(pick.ats_star); rating >= 0 && (picked == home || picked == visitor)) {
        const bool home_picked = picked == home;
        const double lead = home_picked ? game.home_score - game.visitor_score : game.visitor_score - game.home_score;
        const bool picked_favourite = (game.favourite == home) == home_picked;
        const double margin = picked_favourite ? lead - game.spread : lead + game.spread;
        scored.spread.Add(margin);
        scored.all.Add(margin);
        if (week == kReportWeek) scored.week[static_cast<size_t>(rating)].Add(margin);
      }
      const int total_rating = Rating(pick.total_star);
      if (total_rating >= 0 && !game.total.empty() && (pick.total_pick == "OV" || pick.total_pick == "UN")) {
        const double points = game.home_score + game.visitor_score, line = std::stod(game.total);
        const double margin = pick.total_pick == "OV" ? points - line : line - points;
        scored.total.Add(margin);
        scored.all.Add(margin);
        if (week == kReportWeek) scored.week[static_cast<size_t>(5 + total_rating)].Add(margin);
      }
    }
  }
  return scored;
}

// Best share of all decided picks first, then more wins, then fewer losses, else as listed.
std::vector<Scored> Standings(std::vector<Scored> scored) {
  std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
    const int na = a.all.wins + a.all.losses, nb = b.all.wins + b.all.losses;
    if ((na > 0) != (nb > 0)) return na > 0;
    if (na > 0 && a.all.wins * nb != b.all.wins * na) return a.all.wins * nb > b.all.wins * na;
    if (a.all.wins != b.all.wins) return a.all.wins > b.all.wins;
    return a.all.losses < b.all.losses;
  });
  return scored;
}

// --- Reading the page back -------------------------------------------------------------------

std::string Unescaped(std::string text) {
  const std::pair<const char*, const char*> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};
  for (const auto& [entity, character] : kEntities)
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::string(entity).size(), character);
  return text;
}

// The rows of a table of the DOM by its id, each as its cells' texts, keyed by the cells' first
// class (the name, "ats", "tally", ...).
using Row = tools_test::DomRow;
std::vector<Row> TableRows(const std::string& dom, const std::string& id) {
  std::vector<Row> rows =
      tools_test::TableRows(dom, id, std::regex("<td class=\"(?:number )?([a-z-]+)[^\"]*\">(.*?)</td>"));
  for (Row& row : rows)
    for (auto& cell : row) cell.second = Unescaped(cell.second);
  return rows;
}
std::string CellOf(const Row& row, const std::string& kind, size_t nth = 0) {
  for (const auto& [cls, text] : row)
    if (cls == kind && nth-- == 0) return text;
  return "<no " + kind + " cell>";
}

class ReportOfASeason : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override {
    const fs::path data = fs::path(GVN_SHARED_DATA_DIR) / "spreadspoke_scores.csv";
    if (!fs::exists(data)) GTEST_SKIP() << "the data file " << data << " is not there";
    fs::create_directories(dir_ / "season");
    gvn_test::CopyShippedFiles(dir_ / "season");
    fs::current_path(dir_ / "season");
    season_ = season_test::LoadRegularSeason(data.string(), "football.dat", 1996);
    ASSERT_EQ(season_.size(), 17u);
  }
  // The screenshots stay for a look after the test's folder has gone: beside it, in the test
  // program's own work folder.
  static void Keep(const fs::path& shot) {
    const char* work = std::getenv("GVN_TEST_WORK");
    if (work != nullptr) fs::copy_file(shot, fs::path(work) / shot.filename(), fs::copy_options::overwrite_existing);
  }

  void PlayTheSeason() {
    OperatorScript script;
    for (const char* member : kMembers) script.AddUser(member);
    for (const auto& [week, games] : season_) {
      script.Schedule(week, games);
      script.Spreads(week, games);
      for (int member = 1; member <= 3; ++member)
        if (const auto picks = MemberPicks(member, week, games.size()); !picks.empty())
          script.MakePicks(member, week, picks);
      std::array<season_test::TeamStatistics, 31> statistics{};
      for (int code = 1; code <= 30; ++code) statistics[code] = season_test::StatisticsBefore(season_, week, code);
      script.Statistics(statistics);
      script.ComputerPicks(week);
      script.Scores(week, games);
    }
    script.Quit();
    platform::HeadlessScope scope;
    scope.machine().QueueScript(script.text());
    shell::RunMainProgram();
  }

  season_test::SeasonGames season_;
};

TEST_F(ReportOfASeason, ThePageOfAWeekShowsWhatTheSeasonHoldsInChromium) {
  PlayTheSeason();
  const std::vector<season::User> users = season::ReadUsers();
  ASSERT_EQ(users.size(), 3u);
  EXPECT_EQ(users[2].name, "<B>X</B>");  // the roster keeps names in capitals
  std::vector<Scored> scored = {ScoreOnItsOwn("Computer", season::ReadPicks(season::kCompPicksFile), season_)};
  for (const season::User& user : users)
    scored.push_back(ScoreOnItsOwn(user.name, season::ReadPicks(season::PickTableName(user.file_key)), season_));
  fs::current_path(dir_);

  const std::string command = std::string(GVN_BIN_DIR) + "/gvn-report --dir season --week " +
                              std::to_string(kReportWeek) + " -o report.html 2>report.err";
  ASSERT_EQ(gvn_test::RunCommand(command).status, 0) << "gvn-report failed: " << gvn_test::ReadFile("report.err");
  ASSERT_TRUE(fs::exists("report.html"));

  const tools_test::Browser browser = tools_test::FindBrowser(dir_);
  if (browser.binary.empty()) GTEST_SKIP() << "the page was written, but it cannot be opened: " << browser.why_not;
  const tools_test::BrowserRun dom = tools_test::RunBrowser(
      browser, "report.html", {"--dump-dom", "--enable-logging=stderr", "--v=0"}, dir_, "dom");
  ASSERT_EQ(dom.status, 0) << dom.err;
  EXPECT_EQ(tools_test::ConsoleLines(dom.err), std::vector<std::string>{}) << "the page wrote to the console";
  gvn_test::WriteFile("report.dom", dom.out);

  // The standings, best first, as this test scores them.
  const std::vector<Scored> expected = Standings(scored);
  const std::vector<Row> standings = TableRows(dom.out, "standings-table");
  ASSERT_EQ(standings.size(), expected.size());
  for (size_t place = 0; place < expected.size(); ++place) {
    const Scored& want = expected[place];
    const Row& row = standings[place];
    SCOPED_TRACE("place " + std::to_string(place + 1) + ": " + want.name);
    EXPECT_EQ(CellOf(row, "name"), want.name);
    EXPECT_EQ(CellOf(row, "ats"), want.spread.Text());
    EXPECT_EQ(CellOf(row, "ats-share"), want.spread.Share());
    EXPECT_EQ(CellOf(row, "ou"), want.total.Text());
    EXPECT_EQ(CellOf(row, "ou-share"), want.total.Share());
    EXPECT_EQ(CellOf(row, "all"), want.all.Text());
    EXPECT_EQ(CellOf(row, "all-share"), want.all.Share());
  }
  EXPECT_GT(expected.front().all.wins, 0);

  // The week's results as the all-users screen shows them: each member's name and ten columns.
  const std::vector<Row> week = TableRows(dom.out, "week-table");
  ASSERT_EQ(week.size(), 3u);
  const char* const kShownNames[] = {"A  SMITH", "B  JONES", "<B>X</B>"};
  for (size_t m = 0; m < 3; ++m) {
    SCOPED_TRACE(kShownNames[m]);
    EXPECT_EQ(CellOf(week[m], "name"), kShownNames[m]);
    for (size_t column = 0; column < 10; ++column) {
      const Counts& counts = scored[m + 1].week[column];
      char text[16];
      std::snprintf(text, sizeof text, "%02d %02d %02d", counts.wins, counts.losses, counts.pushes);
      EXPECT_EQ(CellOf(week[m], "tally", column), text) << "column " << column;
    }
  }

  // The name from the user list is text, never markup; the page has no bold element at all.
  EXPECT_NE(dom.out.find("&lt;B&gt;X&lt;/B&gt;"), std::string::npos);
  EXPECT_EQ(std::regex_search(dom.out, std::regex("<b[ >]", std::regex::icase)), false);
  EXPECT_EQ(dom.out.find("<script"), std::string::npos);

  // A screenshot as a desktop shows the whole page, kept for a look; the chart's first line, in
  // its colour, is on it.
  const tools_test::BrowserRun shot = tools_test::RunBrowser(
      browser, "report.html", {"--window-size=1000,5200", "--screenshot=" + (dir_ / "report_week05.png").string()}, dir_,
      "shot");
  ASSERT_EQ(shot.status, 0) << shot.err;
  gvn_test::RgbImage image;
  ASSERT_TRUE(gvn_test::ReadPng((dir_ / "report_week05.png").string(), image));
  Keep(dir_ / "report_week05.png");
  int line_pixels = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const auto p = image.at(x, y);
      line_pixels += p.r == 0x1f && p.g == 0x77 && p.b == 0xb4;
    }
  EXPECT_GT(line_pixels, 200) << "the chart's first line is not on the screenshot";
  const tools_test::BrowserRun phone = tools_test::RunBrowser(
      browser, "report.html", {"--window-size=412,2400", "--screenshot=" + (dir_ / "report_week05_phone.png").string()},
      dir_, "phone");
  EXPECT_EQ(phone.status, 0) << phone.err;
  if (phone.status == 0) Keep(dir_ / "report_week05_phone.png");
}

}  // namespace
