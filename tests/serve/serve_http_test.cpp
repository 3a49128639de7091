// The server over HTTP: a member's page and its post into the pick table as the pick screen
// stores it, the refusals (each leaving the table as it was), the tokens, the size limit, the
// escaping of the season files' texts, the pool page's hidden picks, and the busy answer while
// another program holds the season directory.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "season/format_tables.h"
#include "season/formats.h"
#include "tests/serve/serve_fixture.h"
#include "tests/support/files.h"
#include "tools/gvn-serve/pick_rules.h"

namespace {

using namespace std::chrono_literals;
using serve_test::ServeTest;

std::string TableBytes(const std::string& key) {
  return gvn_test::ReadFile(platform::ResolveExistingName(season::PickTableName(key)));
}

// Record numbers of the member's table after the first visit: 1-3, week 1 in schedule order.
httplib::Params PickOf(int record, const std::string& teams, const std::string& ats, const std::string& ats_star,
                       const std::string& ou, const std::string& ou_star) {
  const std::string n = std::to_string(record);
  return {{"game." + n, teams}, {"ats." + n, ats}, {"atsstar." + n, ats_star}, {"ou." + n, ou}, {"oustar." + n, ou_star}};
}
httplib::Params Joined(std::initializer_list<httplib::Params> parts) {
  httplib::Params all;
  for (const auto& part : parts) all.insert(part.begin(), part.end());
  return all;
}

TEST_F(ServeTest, TheFirstVisitCopiesTheWeekAndAPostStoresThePicksAsThePickScreenDoes) {
  StartServer();
  const httplib::Result page = client().Get(MemberPath().c_str());
  ASSERT_TRUE(page);
  ASSERT_EQ(page->status, 200);
  EXPECT_EQ(page->get_header_value("Referrer-Policy"), "no-referrer");
  EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'none'"), std::string::npos);
  EXPECT_NE(page->body.find("ANN SMITH"), std::string::npos);
  EXPECT_NE(page->body.find("name=\"viewport\""), std::string::npos);
  // The favourite in red: the Dolphins (04) are the visitors of the second game.
  const std::vector<season::Pick> copied = season::ReadPicks("AAAAAAAA.dbf", "01");
  ASSERT_EQ(copied.size(), 3u);
  for (const season::Pick& pick : copied) {
    EXPECT_EQ(pick.ats_pick, "00");
    EXPECT_EQ(pick.ats_star, "5");
    EXPECT_EQ(pick.total_pick, "00");
    EXPECT_EQ(pick.total_star, "5");
  }
  EXPECT_EQ(copied[1].favorite, "04");
  // A second visit copies nothing more.
  ASSERT_EQ(client().Get(MemberPath().c_str())->status, 200);
  EXPECT_EQ(season::ReadPicks("AAAAAAAA.dbf").size(), 3u);

  // The visitor with 3 stars and the under as just a pick; a rating before a team; game 3 untouched.
  const httplib::Result saved = Post(MemberPath(), Joined({PickOf(1, "0102", "02", "3", "UN", "0"),
                                                           PickOf(2, "0304", "00", "2", "OV", "5")}));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->status, 200);
  EXPECT_NE(saved->body.find(">saved<"), std::string::npos);
  const std::vector<season::Pick> picks = season::ReadPicks("AAAAAAAA.dbf", "01");
  ASSERT_EQ(picks.size(), 3u);
  EXPECT_EQ(picks[0].ats_pick + picks[0].ats_star + picks[0].total_pick + picks[0].total_star, "023UN0");
  EXPECT_EQ(picks[1].ats_pick + picks[1].ats_star + picks[1].total_pick + picks[1].total_star, "002OV5");
  EXPECT_EQ(picks[2].ats_pick + picks[2].ats_star + picks[2].total_pick + picks[2].total_star, "005005");
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(picks[i].home, copied[i].home);
    EXPECT_EQ(picks[i].spread, copied[i].spread);
  }
  // The page shows the stored picks as chosen.
  EXPECT_NE(saved->body.find("<option value=\"02\" selected>"), std::string::npos);
  // The other member's table is untouched.
  EXPECT_TRUE(season::ReadPicks("BBBBBBBB.dbf").empty());
}

// In a 32-team league a week holds 16 games, and the member's page offers and saves all of them,
// as the pick screen does there.
TEST_F(ServeTest, InA32TeamLeagueTheSixteenthGameIsOfferedAndSaved) {
  CopyLeague32Files();
  for (int home = 7; home <= 31; home += 2) {
    char home_code[3], visitor_code[3];
    std::snprintf(home_code, sizeof home_code, "%02d", home);
    std::snprintf(visitor_code, sizeof visitor_code, "%02d", home + 1);
    AddGame("01", home_code, visitor_code, home_code, "02.5", "44.5");
  }
  StartServer();
  const httplib::Result page = client().Get(MemberPath().c_str());
  ASSERT_TRUE(page);
  ASSERT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("name=\"game.16\" value=\"3132\""), std::string::npos) << page->body;
  ASSERT_EQ(season::ReadPicks("AAAAAAAA.dbf", "01").size(), 16u);

  const httplib::Result saved = Post(MemberPath(), PickOf(16, "3132", "32", "4", "OV", "1"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->status, 200) << saved->body;
  const std::vector<season::Pick> picks = season::ReadPicks("AAAAAAAA.dbf", "01");
  ASSERT_EQ(picks.size(), 16u);
  EXPECT_EQ(picks[15].ats_pick + picks[15].ats_star + picks[15].total_pick + picks[15].total_star, "324OV1");
}

TEST_F(ServeTest, APostThatCannotBeTakenIsRefusedAndChangesNothing) {
  Score(3, "21", "17");  // game 3 is locked by its score
  OpenUntil(3600);
  ASSERT_TRUE(gvn_serve::WriteGameDays({{gvn_serve::GameDayKey("01", "03", "04"), "2000-01-02"}}));
  StartServer();
  ASSERT_EQ(client().Get(MemberPath().c_str())->status, 200);
  ASSERT_EQ(Post(MemberPath(), PickOf(1, "0102", "01", "1", "OV", "1"))->status, 200);
  const std::string before = TableBytes("AAAAAAAA");

  struct Case {
    const char* what;
    httplib::Params fields;
    int status;
  };
  const Case cases[] = {
      {"a game with a score", PickOf(3, "0506", "05", "0", "OV", "0"), 409},
      {"a game whose day has begun", PickOf(2, "0304", "03", "0", "OV", "0"), 409},
      {"a locked game beside an open one", Joined({PickOf(1, "0102", "02", "4", "UN", "4"), PickOf(3, "0506", "06", "0", "UN", "0")}), 409},
      {"a record that has another game now", PickOf(1, "0506", "05", "0", "OV", "0"), 409},
      {"a game of another week", PickOf(4, "0103", "01", "0", "OV", "0"), 400},
      {"no such record", PickOf(99, "0102", "01", "0", "OV", "0"), 400},
      {"a team not in the game", PickOf(1, "0102", "05", "0", "OV", "0"), 400},
      {"a rating of 7", PickOf(1, "0102", "01", "7", "OV", "0"), 400},
      {"a side that is no side", PickOf(1, "0102", "01", "0", "XX", "0"), 400},
      {"a field the page has not", {{"game.1", "0102"}, {"home.1", "05"}}, 400},
      {"picks without their game", {{"ats.1", "02"}}, 400},
      {"a field twice", {{"game.1", "0102"}, {"ats.1", "02"}, {"ats.1", "01"}}, 400},
  };
  for (const Case& c : cases) {
    const httplib::Result result = Post(MemberPath(), c.fields);
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->status, c.status) << c.what;
    EXPECT_EQ(result->body.find(">saved<"), std::string::npos) << c.what;
    EXPECT_EQ(TableBytes("AAAAAAAA"), before) << c.what;
  }

  // The locked games' controls are disabled on the page; the open game's are not.
  const std::string page = client().Get(MemberPath().c_str())->body;
  EXPECT_NE(page.find("name=\"ats.3\" disabled"), std::string::npos);
  EXPECT_NE(page.find("name=\"ats.2\" disabled"), std::string::npos);
  EXPECT_NE(page.find("name=\"ats.1\">"), std::string::npos);

  // Once the deadline has passed, every game is locked.
  OpenUntil(-120);
  EXPECT_EQ(Post(MemberPath(), PickOf(1, "0102", "02", "1", "OV", "1"))->status, 409);
  EXPECT_EQ(TableBytes("AAAAAAAA"), before);
}

TEST_F(ServeTest, WithoutADeadlineTheWeekLocksAtItsFirstScore) {
  StartServer();
  ASSERT_EQ(Post(MemberPath(), PickOf(1, "0102", "01", "1", "OV", "1"))->status, 200);
  Score(2, "10", "13");
  EXPECT_EQ(Post(MemberPath(), PickOf(1, "0102", "02", "1", "OV", "1"))->status, 409);
  EXPECT_EQ(season::ReadPicks("AAAAAAAA.dbf", "01")[0].ats_pick, "01");
}

TEST_F(ServeTest, OnlyAValidTokenOfAMemberOfTheListIsAnswered) {
  StartServer();
  EXPECT_EQ(client().Get("/m/0123456789abcdef0123456789abcdef")->status, 404);
  EXPECT_EQ(client().Get(("/m/" + token_.substr(0, 31)).c_str())->status, 404);
  EXPECT_EQ(client().Get("/m/")->status, 404);
  for (const char* path : {"/user", "/teamstat.dbf", "/m/../user", "/gvn-serve.links", "/%2e%2e/user"})
    EXPECT_EQ(client().Get(path)->status, 404) << path;
  EXPECT_EQ(client().Get(MemberPath().c_str())->status, 200);

  // A member deleted on the roster screen loses the link.
  ASSERT_TRUE(season::WriteUsers(std::vector<season::User>{serve_test::kMembers[1]}));
  EXPECT_EQ(client().Get(MemberPath().c_str())->status, 404);
}

TEST_F(ServeTest, MoreThanTwentyWrongTokensAMinuteFromOneAddressAre429) {
  StartServer();
  for (int i = 0; i < 20; ++i) ASSERT_EQ(client().Get("/m/ffffffffffffffffffffffffffffffff")->status, 404) << i;
  EXPECT_EQ(client().Get("/m/ffffffffffffffffffffffffffffffff")->status, 429);
  EXPECT_EQ(client().Get(MemberPath().c_str())->status, 429);  // no more guesses checked
  EXPECT_EQ(client().Get("/")->status, 200);                    // the pool page needs no token
}

TEST_F(ServeTest, ABodyOver16KilobytesIsRefusedUnread) {
  StartServer();
  const httplib::Result big = client().Post(MemberPath().c_str(), std::string(16 * 1024 + 1, 'a'),
                                            "application/x-www-form-urlencoded");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->status, 413);
  EXPECT_TRUE(season::ReadPicks("AAAAAAAA.dbf").empty());
}

TEST_F(ServeTest, TextsOfTheSeasonFilesAreEscaped) {
  const std::vector<season::User> members = {{"AAAAAAAA", "<script>alert(1)</script>"}, serve_test::kMembers[1]};
  ASSERT_TRUE(season::WriteUsers(members));
  StartServer();
  for (const std::string& path : {MemberPath(), std::string("/")}) {
    const std::string page = client().Get(path.c_str())->body;
    EXPECT_EQ(page.find("<script"), std::string::npos) << path;
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos) << path;
  }
}

TEST_F(ServeTest, ThePoolPageShowsAMembersPickOfAGameOnlyOnceItIsLocked) {
  OpenUntil(3600);
  StartServer();
  ASSERT_EQ(Post(MemberPath(), Joined({PickOf(1, "0102", "02", "3", "UN", "0"),
                                       PickOf(2, "0304", "03", "1", "OV", "2")}))->status, 200);
  // Game 2's day has begun: locked without a score, so its picks show on the live page.
  ASSERT_TRUE(gvn_serve::WriteGameDays({{gvn_serve::GameDayKey("01", "03", "04"), "2000-01-02"}}));
  const std::string page = client().Get("/")->body;
  const size_t grid = page.find("id=\"picks-grid\"");
  ASSERT_NE(grid, std::string::npos);
  const size_t row = page.find("ANN SMITH", grid);
  ASSERT_NE(row, std::string::npos);
  const std::string member = page.substr(row, page.find("</tr>", row) - row);
  EXPECT_NE(member.find("picked"), std::string::npos) << "game 1 is still open: only that she picked";
  EXPECT_EQ(member.find("Under"), std::string::npos) << member;
  EXPECT_NE(member.find("Over"), std::string::npos) << "game 2 is locked: " << member;
}

TEST_F(ServeTest, WhileAnotherProgramHoldsTheSeasonTheServerAnswersBusyWithinTwoSeconds) {
  StartServer();
  const int other = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  const auto start = std::chrono::steady_clock::now();
  const httplib::Result busy = Post(MemberPath(), PickOf(1, "0102", "02", "3", "UN", "0"));
  const auto waited = std::chrono::steady_clock::now() - start;
  ::close(other);
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->status, 503);
  EXPECT_NE(busy->body.find("try again"), std::string::npos);
  EXPECT_GE(waited, 1900ms);
  EXPECT_LT(waited, 3s);
  EXPECT_TRUE(season::ReadPicks("AAAAAAAA.dbf").empty()) << "nothing written, not even the week's copy";
  EXPECT_EQ(Post(MemberPath(), PickOf(1, "0102", "02", "3", "UN", "0"))->status, 200);
}

// Eight members A..H on the user list, each with a pick table and a link, who have visited the
// open week.
struct EightMembers {
  std::vector<season::User> users;
  gvn_serve::Tokens tokens;
};
EightMembers AddEightMembers(httplib::Client& client) {
  EightMembers members;
  for (char c = 'A'; c <= 'H'; ++c) members.users.push_back({std::string(8, c), std::string("MEMBER ") + c});
  EXPECT_TRUE(season::WriteUsers(members.users));
  for (const season::User& member : members.users) {
    if (!season::PickTableExists(member.file_key)) EXPECT_TRUE(season::CreatePickTable(member.file_key));
  }
  members.tokens = *gvn_serve::TokensForUsers({}, members.users);
  EXPECT_TRUE(gvn_serve::WriteTokens(members.tokens));
  for (const season::User& member : members.users)
    EXPECT_EQ(client.Get(("/m/" + members.tokens.at(member.file_key)).c_str())->status, 200);
  return members;
}

// Each member's post sent at the same moment, each on a connection of its own; the answers by
// member, nothing where there was none.
std::vector<std::optional<httplib::Response>> PostAtOnce(int port, const EightMembers& members,
                                                         const std::function<httplib::Params(size_t member)>& fields) {
  std::vector<std::optional<httplib::Response>> answers(members.users.size());
  std::vector<std::thread> posts;
  for (size_t m = 0; m < members.users.size(); ++m) {
    posts.emplace_back([&, m] {
      httplib::Client client("127.0.0.1", port);
      const httplib::Result answer = client.Post(("/m/" + members.tokens.at(members.users[m].file_key)).c_str(), fields(m));
      if (answer) answers[m] = *answer;
    });
  }
  for (std::thread& post : posts) post.join();
  return answers;
}

// Members posting at the same moment: each saved into its own table, except the one whose new
// table cannot be made (a folder where it is written), who is told that nothing was saved and
// whose table stays as it was; the others are told "saved" with their own picks.
TEST_F(ServeTest, MembersSavingAtOnceAreEachToldTheirOwnOutcome) {
  StartServer();
  const EightMembers members = AddEightMembers(client());
  const std::string blocked = platform::ResolveExistingName(season::PickTableName("CCCCCCCC"));
  const std::string blocked_before = gvn_test::ReadFile(blocked);
  std::filesystem::create_directory(blocked + ".new");
  // Each member its own stars on game 1, so that a table holding another's picks shows.
  const std::vector<std::optional<httplib::Response>> answers = PostAtOnce(server_->port(), members, [](size_t m) {
    return PickOf(1, "0102", "02", std::to_string(m % 5), "UN", "0");
  });
  std::filesystem::remove(blocked + ".new");

  for (size_t m = 0; m < members.users.size(); ++m) {
    const std::string& key = members.users[m].file_key;
    SCOPED_TRACE(key);
    ASSERT_TRUE(answers[m].has_value());
    const std::vector<season::Pick> picks = season::ReadPicks(season::PickTableName(key), "01");
    ASSERT_EQ(picks.size(), 3u);
    if (key == "CCCCCCCC") {
      EXPECT_EQ(answers[m]->status, 500);
      EXPECT_NE(answers[m]->body.find("nothing was saved"), std::string::npos);
      EXPECT_EQ(gvn_test::ReadFile(blocked), blocked_before);
    } else {
      EXPECT_EQ(answers[m]->status, 200);
      EXPECT_NE(answers[m]->body.find(">saved<"), std::string::npos);
      EXPECT_EQ(picks[0].ats_pick + picks[0].ats_star, "02" + std::to_string(m % 5));
    }
  }
}

// A format's table holds every member's entries: members entering their straight picks at the
// same moment each find their own entry stored, none lost to another's.
TEST_F(ServeTest, MembersEnteringAFormatAtOnceAreAllStored) {
  std::string error;
  ASSERT_TRUE(season::WriteSeasonFormats(*season::ParseFormatList("straight", error)));
  StartServer();
  const EightMembers members = AddEightMembers(client());
  const std::vector<std::optional<httplib::Response>> answers = PostAtOnce(server_->port(), members, [](size_t m) {
    return httplib::Params{{"format", "straight"}, {"straight.0102", m % 2 ? "01" : "02"}};
  });
  const season::TableRead<std::vector<season::WinnerPick>> stored = season::ReadStraightPicks();
  ASSERT_TRUE(stored.ok());
  for (size_t m = 0; m < members.users.size(); ++m) {
    const std::string& key = members.users[m].file_key;
    SCOPED_TRACE(key);
    ASSERT_TRUE(answers[m].has_value());
    EXPECT_EQ(answers[m]->status, 200);
    const auto entry = std::find_if(stored.value.begin(), stored.value.end(), [&](const season::WinnerPick& pick) {
      return pick.member == key && pick.home == "01" && pick.visitor == "02";
    });
    ASSERT_NE(entry, stored.value.end());
    EXPECT_EQ(entry->team, m % 2 ? "01" : "02");
  }
}

// A pool's members connecting in the same instant all wait in the queue of the listening socket
// until the server takes them, rather than being dropped for the system to retry a second later:
// with the server bound but not yet taking connections, every connection completes.
TEST_F(ServeTest, MembersConnectingAtOnceAllWaitInTheQueue) {
  gvn_serve::ServerOptions options;
  options.port = 0;
  gvn_serve::Server server(options);
  ASSERT_TRUE(server.Bind());
  constexpr int kConnections = 40;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(server.port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::vector<pollfd> connecting;
  for (int i = 0; i < kConnections; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    connecting.push_back({fd, POLLOUT, 0});
  }
  // A connection the queue had no room for stays unanswered until the system's retry.
  int connected = 0;
  const auto until = std::chrono::steady_clock::now() + 500ms;
  for (pollfd& one : connecting) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    int error = -1;
    socklen_t size = sizeof error;
    if (::poll(&one, 1, static_cast<int>(std::max<int64_t>(left.count(), 0))) == 1 &&
        ::getsockopt(one.fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
      ++connected;
  }
  for (const pollfd& one : connecting) ::close(one.fd);
  EXPECT_EQ(connected, kConnections);
}

TEST_F(ServeTest, ADamagedPickTableGivesAnErrorPageAndTheServerGoesOn) {
  StartServer();
  ASSERT_EQ(client().Get(MemberPath().c_str())->status, 200);
  const std::string table = platform::ResolveExistingName("AAAAAAAA.dbf");
  const std::string whole = gvn_test::ReadFile(table);
  gvn_test::WriteFile(table, std::string_view(whole).substr(0, 40));  // cut short inside the header
  const httplib::Result cut = client().Get(MemberPath().c_str());
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->status, 500);
  gvn_test::WriteFile(table, whole);
  EXPECT_EQ(client().Get(MemberPath().c_str())->status, 200);
}

}  // namespace
