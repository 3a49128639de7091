// gvn-serve's commands for the operator: the members' links and the open week.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "season/format_tables.h"
#include "tests/serve/serve_fixture.h"
#include "tests/support/files.h"
#include "tests/support/run_command.h"
#include "tools/gvn-serve/game_days.h"

namespace {

using serve_test::ServeTest;

// The arguments go through a shell as written, so a value with a space needs its own quotes. Each
// run overwrites err.txt, which therefore holds only the latest run's errors.
gvn_test::CommandResult Serve(const std::string& arguments) {
  return gvn_test::RunCommand(std::string(GVN_BIN_DIR) + "/gvn-serve " + arguments + " 2>err.txt");
}

// The token of each link printed, by member key.
std::map<std::string, std::string> LinksPrinted(const std::string& out) {
  std::map<std::string, std::string> links;
  // The dot does not match a line break, so a key is paired only with a link on its own line. The
  // pattern allows one slash before "m", so a base given with a trailing slash must not produce
  // two.
  const std::regex line("([A-Y]{8})  .*  http://phone\\.example/m/([0-9a-f]{32})");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
    links[(*it)[1]] = (*it)[2];
  return links;
}

TEST_F(ServeTest, LinksAreOneAMemberPrivateToTheOwnerAndKeptUntilReplaced) {
  // SetUp has already written tokens for both members. Removing them makes --links create the file
  // itself, so its permissions below are the tool's own.
  std::filesystem::remove(gvn_serve::kLinksFile);
  const gvn_test::CommandResult first = Serve("--links --base http://phone.example/");
  ASSERT_EQ(first.status, 0) << gvn_test::ReadFile("err.txt");
  const auto links = LinksPrinted(first.out);
  ASSERT_EQ(links.size(), 2u) << first.out;
  EXPECT_NE(links.at("AAAAAAAA"), links.at("BBBBBBBB"));
  // The tokens printed must be exactly those stored, with no extra member on either side.
  EXPECT_EQ(gvn_serve::ReadTokens(), gvn_serve::Tokens(links.begin(), links.end()));
  struct stat status {};
  ASSERT_EQ(::stat(gvn_serve::kLinksFile, &status), 0);
  // The mask drops the file type bits, leaving read and write for the owner and nothing for group
  // or others.
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  // Asking again, this time with no trailing slash on the base, must give the same tokens and not
  // fresh ones.
  EXPECT_EQ(LinksPrinted(Serve("--links --base http://phone.example").out), links);

  const gvn_test::CommandResult renewed = Serve("--new-link BBBBBBBB --base http://phone.example");
  ASSERT_EQ(renewed.status, 0);
  const auto replaced = LinksPrinted(renewed.out);
  ASSERT_EQ(replaced.size(), 1u);
  EXPECT_NE(replaced.at("BBBBBBBB"), links.at("BBBBBBBB"));
  EXPECT_EQ(gvn_serve::ReadTokens().at("AAAAAAAA"), links.at("AAAAAAAA"));

  // A member deleted from the list loses the link for good.
  ASSERT_TRUE(season::WriteUsers(std::vector<season::User>{serve_test::kMembers[1]}));
  // This run does more than count: it has to drop the deleted member's token from the file, which
  // the next line checks.
  EXPECT_EQ(LinksPrinted(Serve("--links --base http://phone.example").out).size(), 1u);
  EXPECT_FALSE(gvn_serve::ReadTokens().contains("AAAAAAAA"));
  // A well-formed key that is not in the user list ends with 1, while a malformed one such as
  // "abc" in the next test ends with 2.
  EXPECT_EQ(Serve("--new-link AAAAAAAA").status, 1);
}

TEST_F(ServeTest, TheOperatorOpensAWeekWithOrWithoutADeadline) {
  ASSERT_EQ(Serve("--open-week 5 --deadline \"2030-09-08 13:00\"").status, 0) << gvn_test::ReadFile("err.txt");
  std::optional<gvn_serve::OpenWeek> week = gvn_serve::ReadOpenWeek();
  ASSERT_TRUE(week);
  // The number 5 is stored as the two-character code "05".
  EXPECT_EQ(week->week_code, "05");
  EXPECT_EQ(week->deadline, gvn_serve::ParseDeadline("2030-09-08 13:00"));
  ASSERT_EQ(Serve("--open-week P2").status, 0);
  week = gvn_serve::ReadOpenWeek();
  EXPECT_EQ(week->week_code, "P2");
  // Opening P2 without a deadline must also clear the one set for week 5, not carry it over.
  EXPECT_FALSE(week->deadline);

  // In turn: a week out of range, a day not in the calendar, a deadline that is no date, a
  // deadline without a week, a malformed key, two commands at once, and an address that cannot be
  // listened on.
  for (const char* wrong : {"--open-week 31", "--open-week 5 --deadline \"2030-02-30 13:00\"",
                            "--open-week 5 --deadline tomorrow", "--deadline \"2030-09-08 13:00\"",
                            "--new-link abc", "--links --open-week 3", "--listen nowhere"})
    EXPECT_EQ(Serve(wrong).status, 2) << wrong;
  EXPECT_EQ(gvn_serve::ReadOpenWeek()->week_code, "P2");
}

TEST_F(ServeTest, TheOperatorTurnsPoolFormatsOn) {
  const gvn_test::CommandResult on = Serve("--formats survivor,straight");
  ASSERT_EQ(on.status, 0) << gvn_test::ReadFile("err.txt");
  // The names were given as survivor,straight, yet ats is added and the list comes out in a fixed
  // order.
  EXPECT_EQ(on.out, "The pool plays ats,straight,survivor.\n");
  EXPECT_EQ(season::FormatListText(season::ReadSeasonFormats().value), "ats,straight,survivor");
  for (const char* wrong : {"--formats pickem", "--formats straight,", "--formats ats --open-week 3"}) {
    EXPECT_EQ(Serve(wrong).status, 2) << wrong;
    // Checked after each refusal: "straight," begins with a valid name, so a list applied piece by
    // piece would show up here.
    EXPECT_EQ(season::FormatListText(season::ReadSeasonFormats().value), "ats,straight,survivor") << wrong;
  }
  ASSERT_EQ(Serve("--formats ats").status, 0);
  // Naming ats alone turns the other two off and reads back as the default-constructed set.
  EXPECT_EQ(season::ReadSeasonFormats().value, season::FormatSet());
}

TEST_F(ServeTest, TheServerEndsCleanlyOnSigterm) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::freopen("serve.out", "w", stdout);
    const std::string tool = std::string(GVN_BIN_DIR) + "/gvn-serve";
    execl(tool.c_str(), tool.c_str(), "--listen", "127.0.0.1:0", static_cast<char*>(nullptr));
    // Reached only if execl fails. It ends the child at once, so the forked copy does not go on to
    // run the remaining tests.
    _exit(127);
  }
  std::smatch port;
  std::string out;
  const std::regex serving("on http://127\\.0\\.0\\.1:([0-9]+)/");
  // Port 0 lets the system choose, so the port is known only from the server's output. The loop
  // looks for it up to 100 times, 50 ms apart, about five seconds in all.
  for (int i = 0; i < 100 && !std::regex_search(out, port, serving); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    out = gvn_test::ReadFile("serve.out");
  }
  // Searched again because the loop can run out just after a read that it never examined.
  ASSERT_TRUE(std::regex_search(out, port, serving)) << out;
  httplib::Client client("127.0.0.1", std::stoi(port[1]));
  const httplib::Result page = client.Get(MemberPath().c_str());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  ASSERT_EQ(kill(child, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A process killed by SIGTERM's default action would fail WIFEXITED, so this shows that the
  // server handled the signal and returned 0 itself.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(gvn_test::ReadFile("serve.out").find("stopped"), std::string::npos);
}

// gvn-import keeps each game's day in the server's side table, not in the schedule, and the
// server locks the game from the start of that day in local time; a game on a later day stays open.
TEST_F(ServeTest, AfterAnImportAGameIsLockedFromTheStartOfItsDay) {
  gvn_test::WriteFile("week.csv",
                      "schedule_date,schedule_season,schedule_week,schedule_playoff,team_home,score_home,"
                      "score_away,team_away,team_favorite_id,spread_favorite,over_under_line\n"
                      "9/1/1996,1996,1,FALSE,Baltimore Ravens,,,Buffalo Bills,,,\n"
                      "9/2/1996,1996,1,FALSE,Cincinnati Bengals,,,Denver Broncos,,,\n");
  // Kept to show below that the import leaves the schedule byte for byte the same.
  const std::string schedule = gvn_test::ReadFile(season::kScheduleFile);
  const gvn_test::CommandResult imported = gvn_test::RunCommand(
      std::string(GVN_BIN_DIR) + "/gvn-import --season 1996 --week 1 week.csv 2>err.txt");
  ASSERT_EQ(imported.status, 0) << imported.out << gvn_test::ReadFile("err.txt");
  EXPECT_EQ(gvn_test::ReadFile(season::kScheduleFile), schedule);
  EXPECT_EQ(gvn_serve::ReadGameDays(), (gvn_serve::GameDays{{gvn_serve::GameDayKey("01", "01", "02"), "1996-09-01"},
                                                           {gvn_serve::GameDayKey("01", "03", "04"), "1996-09-02"}}));

  // This deadline follows the real clock, while the servers below are told it is 1996. It is
  // therefore far ahead, and only a game's day can lock it.
  OpenUntil(3600);
  const std::time_t first_day = *gvn_serve::StartOfDay("1996-09-01");
  // The first clock is the last second of 31 August, when both games are open; the second is
  // midnight, when record 1 locks and record 2, played on 2 September, does not.
  for (const auto& [now, first_locked] : {std::pair{first_day - 1, false}, std::pair{first_day, true}}) {
    StartServer({.now = [now] { return now; }});
    const auto post = [&](int record, const std::string& teams, const std::string& ats) {
      const std::string n = std::to_string(record);
      return Post(MemberPath(), {{"game." + n, teams}, {"ats." + n, ats}, {"atsstar." + n, "1"},
                                 {"ou." + n, "OV"}, {"oustar." + n, "1"}})->status;
    };
    EXPECT_EQ(post(1, "0102", "01"), first_locked ? 409 : 200) << now;
    EXPECT_EQ(post(2, "0304", "04"), 200) << now;
    // Each pass needs its own server with its own clock, and the old thread must be joined before
    // StartServer assigns a new one: assigning over a joinable std::thread ends the program.
    StopServer();
  }
}

}  // namespace

// The data's dates (M/D/YYYY) and stored ones (YYYY-MM-DD) are days of the calendar or nothing.
TEST(GameDayTest, OnlyCalendarDaysAreGameDays) {
  // A null day means the date must be refused. The leap day passes for 1996 but not 1997,
  // one-digit months and days are padded in the M/D/YYYY form only, and trailing characters or a
  // two-digit year are refused.
  const std::pair<const char*, const char*> cases[] = {
      {"9/1/1996", "1996-09-01"}, {"12/31/2024", "2024-12-31"}, {"2/29/1996", "1996-02-29"},
      {"1996-02-29", "1996-02-29"}, {"2/29/1997", nullptr},      {"1997-02-29", nullptr},
      {"2/30/1996", nullptr},       {"13/1/1996", nullptr},       {"0/1/1996", nullptr},
      {"1996-9-01", nullptr},       {"1996-09-01x", nullptr},     {"9/1/96", nullptr},
      {"", nullptr},                {"a/b/cdef", nullptr},
  };
  for (const auto& [date, day] : cases) {
    const std::optional<std::string> got = gvn_serve::GameDayOfDate(date);
    if (day) {
      EXPECT_EQ(got, std::optional<std::string>(day)) << date;
    } else {
      EXPECT_FALSE(got) << date << " gave " << got.value_or("");
    }
  }
}
