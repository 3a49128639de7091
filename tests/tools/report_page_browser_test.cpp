// The pool's page of a full pool in headless Chromium, as a phone (390 pixels wide) and a desktop
// (1280) show it and as it prints: 29 members and the computer picking every game of weeks 1 to
// 5, three games of week 5 still to be played. Nothing may stand out past the page's right edge,
// the pool's name and the season head it, no member's pick of an unplayed game is in the DOM,
// and the page prints on a few sheets. The layout is measured in a copy of the page with a small
// script added (the page itself runs none); the screenshots stay in the test program's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "season/codes.h"
#include "season/records.h"
#include "season/users.h"
#include "storage/text.h"
#include "tests/tools/browser.h"
#include "tests/tools/tools_fixture.h"

namespace {

namespace fs = std::filesystem;
using tools_test::ReadFile;

constexpr int kMembers = 29;
constexpr int kWeeks = 5;
constexpr int kGamesAWeek = 15;
constexpr int kUnplayed = 3;  // the last games of week 5

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

class ReportPageInBrowser : public tools_test::SeasonDirectoryTest {
 protected:
  void SetUp() override {
    SeasonDirectoryTest::SetUp();
    fs::current_path("season");
    std::vector<season::Game> games;
    for (int week = 1; week <= kWeeks; ++week)
      for (int g = 0; g < kGamesAWeek; ++g) {
        // Team 2g+1 at home to 2g+2, turned round every other week; the home team favoured.
        const int home = week % 2 ? 2 * g + 1 : 2 * g + 2, visitor = week % 2 ? 2 * g + 2 : 2 * g + 1;
        season::Game game = season::NewGame(TwoDigits(week), TwoDigits(home), TwoDigits(visitor));
        game.spread = "03.5";
        game.over_under = "41.0";
        if (week < kWeeks || g < kGamesAWeek - kUnplayed) {
          game.home_score = TwoDigits(10 + (g * 7 + week * 3) % 25);
          game.visitor_score = TwoDigits(7 + (g * 5 + week * 11) % 27);
        }
        games.push_back(game);
      }
    ASSERT_TRUE(season::AppendGames(season::kScheduleFile, games));
    std::vector<season::User> users;
    for (int m = 0; m < kMembers; ++m) {
      const std::string key = std::string(6, 'A') + static_cast<char>('A' + m / 25) + static_cast<char>('A' + m % 25);
      users.push_back({key, "MEMBER " + std::to_string(m + 1) + " OF THE OFFICE POOL"});
    }
    for (size_t m = 0; m < users.size(); ++m) {
      ASSERT_TRUE(season::CreatePickTable(users[m].file_key)) << users[m].file_key;
      season::AppendPicks(season::PickTableName(users[m].file_key), PicksOf(games, static_cast<int>(m)));
    }
    season::AppendPicks(season::kCompPicksFile, PicksOf(games, kMembers));
    ASSERT_TRUE(season::WriteUsers(users));
    fs::current_path(dir_);
  }

  // Every game picked, each picker by a rule of its own: a side, then over or under.
  static std::vector<season::Pick> PicksOf(const std::vector<season::Game>& games, int picker) {
    std::vector<season::Pick> picks;
    for (size_t i = 0; i < games.size(); ++i) {
      const season::Game& g = games[i];
      const bool home = (i + static_cast<size_t>(picker)) % 3 != 0;
      picks.push_back({.week = g.week, .home = g.home, .visitor = g.visitor, .favorite = g.home, .spread = g.spread,
                       .over_under = g.over_under, .ats_pick = home ? g.home : g.visitor,
                       .ats_star = std::to_string((i + static_cast<size_t>(picker)) % 5),
                       .total_pick = (i + static_cast<size_t>(picker)) % 2 ? "OV" : "UN",
                       .total_star = std::to_string((i * 3 + static_cast<size_t>(picker)) % 5)});
    }
    return picks;
  }

  // The page with a script that says what the browser laid out: the widths of the page and of
  // its window, the page's height, and each element that reaches past the window's right edge;
  // and a page that shows it in a frame of the given width (a browser window is never narrower
  // than 500 pixels) and writes what the frame says into its own DOM.
  static void WriteMeasuredCopy(const fs::path& page, const fs::path& copy) {
    std::string html = ReadFile(page);
    html = std::regex_replace(html, std::regex("<meta http-equiv=\"Content-Security-Policy\"[^>]*>\n"), "");
    const std::string script =
        "<script>(function(){const d=document.documentElement;const wide=[];"
        "for(const e of document.body.querySelectorAll('*')){const r=e.getBoundingClientRect();"
        "if(r.right>innerWidth+0.5)wide.push(e.tagName+(e.id?'#'+e.id:'')+'.'+e.className);}"
        "parent.postMessage('scroll '+d.scrollWidth+' window '+innerWidth+' height '+Math.round(document.body.getBoundingClientRect().bottom)+"
        "' wide ['+wide.slice(0,8).join(' ')+']','*');})();</script>\n";
    html.insert(html.rfind("</body>"), script);
    gvn_test::WriteFile(copy, html);
  }
  static void WriteFrame(const fs::path& frame, const fs::path& page, int width) {
    gvn_test::WriteFile(frame, "<!DOCTYPE html><html><body style=\"margin:0\"><iframe src=\"" + page.filename().string() +
                                   "\" style=\"border:0;width:" + std::to_string(width) +
                                   "px;height:30000px\"></iframe><pre id=\"said\"></pre><script>"
                                   "addEventListener('message',e=>{document.getElementById('said').textContent=e.data;});"
                                   "</script></body></html>\n");
  }

  static void Keep(const fs::path& shot) {
    if (const char* work = std::getenv("GVN_TEST_WORK"); work != nullptr) {
      std::error_code ignored;
      fs::copy_file(shot, fs::path(work) / shot.filename(), fs::copy_options::overwrite_existing, ignored);
    }
  }
};

TEST_F(ReportPageInBrowser, AFullPoolFitsAPhoneAndADesktopHidesUnplayedPicksAndPrintsOnAFewPages) {
  ASSERT_EQ(RunTool("gvn-report", "--dir season --week 5 -o report.html --title 'The office pool'", "out.txt"), 0)
      << ReadFile("err.txt");
  const tools_test::Browser browser = tools_test::FindBrowser(dir_);
  if (browser.binary.empty()) GTEST_SKIP() << "the page was written, but it cannot be opened: " << browser.why_not;

  // The DOM as the browser has it: the title and the season, and no member's pick of the three
  // unplayed games (teams 25-30 in week 5), whose cells say only that a pick is in.
  const tools_test::BrowserRun dom = tools_test::RunBrowser(browser, "report.html", {"--dump-dom"}, dir_, "dom");
  ASSERT_EQ(dom.status, 0) << dom.err;
  gvn_test::WriteFile("report.dom", dom.out);
  EXPECT_NE(dom.out.find("<h1>The office pool</h1>"), std::string::npos);
  EXPECT_NE(dom.out.find("1996 season, week 05"), std::string::npos);
  std::vector<std::string> unplayed;
  const season::TeamList teams = InSeason([] { return season::ReadTeamList(); });
  for (int g = kGamesAWeek - kUnplayed; g < kGamesAWeek; ++g)
    unplayed.push_back(storage::Trim(season::ShortName(teams[2 * g + 2])) + " at " +
                       storage::Trim(season::ShortName(teams[2 * g + 1])));
  const std::regex cell("<td data-label=\"([^\"]*):\">(.*?)</td>");
  int hidden = 0, shown = 0;
  for (auto it = std::sregex_iterator(dom.out.begin(), dom.out.end(), cell); it != std::sregex_iterator(); ++it) {
    const std::string game = (*it)[1], content = (*it)[2];
    const bool is_unplayed = std::find(unplayed.begin(), unplayed.end(), game) != unplayed.end();
    if (is_unplayed && content == "<span class=\"pick hidden\">picked</span>") ++hidden;
    if (!is_unplayed && content.find("pick hidden") == std::string::npos) ++shown;
  }
  EXPECT_EQ(hidden, kMembers * kUnplayed);  // the computer's own picks are shown
  EXPECT_EQ(shown, (kMembers + 1) * (kGamesAWeek - kUnplayed));

  // Laid out at each width: nothing past the right edge, so nothing to scroll sideways.
  WriteMeasuredCopy("report.html", "measured.html");
  const struct {
    int width;
    const char* name;
  } widths[] = {{390, "phone"}, {1280, "desktop"}};
  for (const auto& w : widths) {
    SCOPED_TRACE(w.name);
    const fs::path frame = dir_ / (std::string(w.name) + "_frame.html");
    WriteFrame(frame, "measured.html", w.width);
    const tools_test::BrowserRun run = tools_test::RunBrowser(
        browser, frame, {"--dump-dom", "--virtual-time-budget=5000", "--window-size=1400,900"}, dir_, w.name);
    ASSERT_EQ(run.status, 0) << run.err;
    std::smatch m;
    const std::string out = run.out;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("scroll (\\d+) window (\\d+) height (\\d+) wide \\[([^\\]]*)\\]")))
        << "no measure in the DOM";
    EXPECT_EQ(std::stoi(m[2]), w.width);
    EXPECT_LE(std::stoi(m[1]), w.width) << "wider than the window: " << m[4];
    EXPECT_EQ(m[4], "") << "past the right edge";
    std::cout << "[ page      ] " << w.name << ": " << m[3] << " pixels tall\n";
    const fs::path shot = dir_ / ("report_full_pool_" + std::string(w.name) + ".png");
    WriteFrame(frame, "report.html", w.width);
    const tools_test::BrowserRun picture = tools_test::RunBrowser(
        browser, frame, {"--window-size=" + std::to_string(std::max(500, w.width)) + ",4000", "--screenshot=" + shot.string()},
        dir_, std::string(w.name) + "_shot");
    EXPECT_EQ(picture.status, 0) << picture.err;
    Keep(shot);
  }

  // On paper: every page of the print counted in the PDF the browser makes.
  const fs::path pdf = dir_ / "report_full_pool.pdf";
  const tools_test::BrowserRun print = tools_test::RunBrowser(
      browser, "report.html", {"--no-pdf-header-footer", "--print-to-pdf=" + pdf.string()}, dir_, "print");
  ASSERT_EQ(print.status, 0) << print.err;
  const std::string bytes = ReadFile(pdf);
  const std::regex page_object("/Type\\s*/Page[^s]");
  const auto pages = std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page_object), std::sregex_iterator());
  std::cout << "[ print     ] " << pages << " pages\n";
  EXPECT_GE(pages, 1);
  EXPECT_LE(pages, 6);
  Keep(pdf);
}

}  // namespace
