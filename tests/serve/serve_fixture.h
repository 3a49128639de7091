// A season directory for the server's tests: three games of week 1 in the schedule, two members
// with their links, week 1 open; and the server itself, in-process on a free port of 127.0.0.1.
#pragma once
#include <httplib.h>

#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "season/records.h"
#include "season/tables.h"
#include "season/users.h"
#include "tests/support/season_directory.h"
#include "tools/gvn-serve/server.h"
#include "tools/gvn-serve/side_files.h"

namespace serve_test {

inline const std::vector<season::User> kMembers = {{"AAAAAAAA", "ANN SMITH"}, {"BBBBBBBB", "BOB JONES"}};

class ServeTest : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override {
    gvn_serve::Tokens tokens;
    ASSERT_NO_FATAL_FAILURE(MakeSeason(kMembers, tokens));
    // Bills at home to the Jets, favoured by 3; the Dolphins visiting the Patriots as favourites.
    AddGame("01", "01", "02", "01", "03.0", "41.5");
    AddGame("01", "03", "04", "04", "07.0", "44.0");
    AddGame("01", "05", "06", "05", "01.5", "38.0");
    AddGame("02", "01", "03", "01", "02.0", "40.0");
    token_ = tokens.at("AAAAAAAA");
    Open(gvn_serve::OpenWeek{.week_code = "01", .deadline = std::nullopt, .deadline_text = ""});
  }
  void TearDown() override { StopServer(); }

  // The shipped files, an empty schedule and computer's picks, the members in the user list with
  // empty pick tables, and their links, kept in `tokens`.
  void MakeSeason(const std::vector<season::User>& members, gvn_serve::Tokens& tokens) {
    CopyShippedFiles();
    ASSERT_TRUE(season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields));
    ASSERT_TRUE(season::CreateSeasonTable(season::kCompPicksFile, season::kPickFields));
    ASSERT_TRUE(season::WriteUsers(members));
    for (const season::User& member : members) ASSERT_TRUE(season::CreatePickTable(member.file_key));
    tokens = *gvn_serve::TokensForUsers({}, members);
    ASSERT_TRUE(gvn_serve::WriteTokens(tokens));
  }

  static void AddGame(const char* week, const char* home, const char* visitor, const char* favorite,
                      const char* spread, const char* total) {
    season::Game game = season::NewGame(week, home, visitor);
    game.favorite = favorite;
    game.spread = spread;
    game.over_under = total;
    season::AppendGame(game);
  }
  static void Open(const gvn_serve::OpenWeek& week) { ASSERT_TRUE(gvn_serve::WriteOpenWeek(week)); }
  // Week 1 open until a local time this many seconds from now (to the minute).
  static void OpenUntil(int seconds) {
    const std::time_t at = std::time(nullptr) + seconds;
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", std::localtime(&at));
    Open(gvn_serve::OpenWeek{.week_code = "01", .deadline = gvn_serve::ParseDeadline(text), .deadline_text = text});
  }
  // The final score of the week-1 game at that record of the schedule.
  static void Score(int32_t record, const char* home, const char* visitor) {
    season::Game game = *season::ReadGame(record);
    game.home_score = home;
    game.visitor_score = visitor;
    ASSERT_TRUE(season::RewriteGame(game));
  }

  void StartServer(gvn_serve::ServerOptions options = {}) {
    options.port = 0;
    server_ = std::make_unique<gvn_serve::Server>(options);
    ASSERT_TRUE(server_->Bind());
    thread_ = std::thread([this] { server_->Run(); });
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    client_->set_read_timeout(std::chrono::seconds(10));
  }
  void StopServer() {
    if (!server_) return;
    server_->Stop();
    thread_.join();
    server_.reset();
  }

  httplib::Client& client() { return *client_; }
  std::string MemberPath() const { return "/m/" + token_; }
  // A form post of name=value pairs.
  httplib::Result Post(const std::string& path, const httplib::Params& fields) {
    return client_->Post(path.c_str(), fields);
  }

  std::string token_;
  std::unique_ptr<gvn_serve::Server> server_;
  std::thread thread_;
  std::unique_ptr<httplib::Client> client_;
};

}  // namespace serve_test
