// The members' server, in-process over HTTP on 127.0.0.1, on a week of 15 games and 29 members:
// a member's page, a save of a member's 15 picks, and all 29 members saving at once (the time
// until the last is answered); beside them, what the work amounts to without the server: the
// reads the page is made from, the pick screen's own save of the same picks
// (season::StorePickChoices, which replaces the table whole and flushes it to disk), and 29 such
// saves one after another.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "season/codes.h"
#include "season/records.h"
#include "season/tables.h"
#include "season/users.h"
#include "tests/support/season_directory.h"
#include "tools/gvn-serve/server.h"
#include "tools/gvn-serve/side_files.h"

namespace {

namespace fs = std::filesystem;
constexpr int kMembers = 29;

std::string KeyOf(int member) {
  return std::string("MEMBER") + static_cast<char>('A' + member / 25) + static_cast<char>('A' + member % 25);
}

// A season directory with week 1 open (15 games) and 29 members who have visited it; the server
// serving it. Both go at exit.
struct Season {
  Season() {
    // GVN_SERVE_BENCH_KEEP=DIR builds the season in DIR and leaves it there, for a load generator
    // run against gvn-serve (bench/tools/serve_load.sh).
    const char* keep_in = std::getenv("GVN_SERVE_BENCH_KEEP");
    keep = keep_in != nullptr;
    dir = keep ? fs::path(keep_in) : fs::temp_directory_path() / ("gvn_serve_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    gvn_test::CopyShippedFiles(dir);
    fs::current_path(dir);
    season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields);
    season::CreateSeasonTable(season::kCompPicksFile, season::kPickFields);
    for (int g = 0; g < 15; ++g) {
      season::Game game = season::NewGame("01", season::TwoDigitCode(2 * g + 1), season::TwoDigitCode(2 * g + 2));
      game.spread = "03.5";
      game.over_under = "41.0";
      season::AppendGame(game);
    }
    std::vector<season::User> users;
    for (int m = 0; m < kMembers; ++m) users.push_back({KeyOf(m), "MEMBER " + std::to_string(m + 1)});
    season::WriteUsers(users);
    for (const season::User& user : users) {
      season::CreatePickTable(user.file_key);
      season::CopyWeekOnFirstVisit(season::PickTableName(user.file_key), "01");
    }
    tokens = *gvn_serve::TokensForUsers({}, users);
    gvn_serve::WriteTokens(tokens);
    gvn_serve::WriteOpenWeek({.week_code = "01", .deadline = std::nullopt, .deadline_text = ""});
    gvn_serve::ServerOptions options;
    options.port = 0;
    server = std::make_unique<gvn_serve::Server>(options);
    server->Bind();
    thread = std::thread([this] { server->Run(); });
  }
  ~Season() {
    server->Stop();
    thread.join();
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    if (!keep) fs::remove_all(dir, ignored);
  }
  httplib::Params Picks(int flip) const {
    httplib::Params fields;
    for (int g = 0; g < 15; ++g) {
      const std::string n = std::to_string(g + 1);
      const std::string home = season::TwoDigitCode(2 * g + 1), visitor = season::TwoDigitCode(2 * g + 2);
      fields.insert({{"game." + n, home + visitor}, {"ats." + n, flip % 2 ? home : visitor},
                     {"atsstar." + n, std::to_string(flip % 5)}, {"ou." + n, flip % 2 ? "OV" : "UN"},
                     {"oustar." + n, "1"}});
    }
    return fields;
  }
  fs::path dir;
  bool keep = false;
  gvn_serve::Tokens tokens;
  std::unique_ptr<gvn_serve::Server> server;
  std::thread thread;
};

Season& TheSeason() {
  static Season season;
  return season;
}

void BM_MemberPage(benchmark::State& state) {
  Season& season = TheSeason();
  httplib::Client client("127.0.0.1", season.server->port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  const std::string path = "/m/" + season.tokens.at(KeyOf(0));
  for (auto _ : state) {
    const httplib::Result page = client.Get(path.c_str());
    if (!page || page->status != 200) state.SkipWithError("the page was not served");
  }
}
BENCHMARK(BM_MemberPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemberPageReads(benchmark::State& state) {
  TheSeason();
  const std::string table = season::PickTableName(KeyOf(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(season::ReadPicks(table, "01"));
    benchmark::DoNotOptimize(season::ReadWeekGames("01"));
    benchmark::DoNotOptimize(season::ReadUsers());
    benchmark::DoNotOptimize(season::ReadTeamList());
  }
}
BENCHMARK(BM_MemberPageReads)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SavePicks(benchmark::State& state) {
  Season& season = TheSeason();
  httplib::Client client("127.0.0.1", season.server->port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  const std::string path = "/m/" + season.tokens.at(KeyOf(1));
  int flip = 0;
  for (auto _ : state) {
    const httplib::Result saved = client.Post(path.c_str(), season.Picks(++flip));
    if (!saved || saved->status != 200) state.SkipWithError("the picks were not saved");
  }
}
BENCHMARK(BM_SavePicks)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each member a client of its own, connected before the clock starts; all post at one signal.
void BM_29MembersSaveAtOnce(benchmark::State& state) {
  Season& season = TheSeason();
  std::vector<std::unique_ptr<httplib::Client>> clients;
  for (int m = 0; m < kMembers; ++m) {
    clients.push_back(std::make_unique<httplib::Client>("127.0.0.1", season.server->port()));
    clients.back()->set_keep_alive(true);
    clients.back()->set_tcp_nodelay(true);
  }
  int flip = 0;
  for (auto _ : state) {
    ++flip;
    std::atomic<int> failed = 0;
    std::vector<std::thread> members;
    for (int m = 0; m < kMembers; ++m) {
      members.emplace_back([&, m] {
        const std::string path = "/m/" + season.tokens.at(KeyOf(m));
        const httplib::Result saved = clients[m]->Post(path.c_str(), season.Picks(flip + m));
        if (!saved || saved->status != 200) ++failed;
      });
    }
    for (std::thread& member : members) member.join();
    if (failed > 0) state.SkipWithError("a member's picks were not saved");
  }
}
BENCHMARK(BM_29MembersSaveAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_29PickScreenSavesInARow(benchmark::State& state) {
  TheSeason();
  std::vector<std::vector<season::Pick>> rows(kMembers);
  for (int m = 0; m < kMembers; ++m) rows[m] = season::ReadPicks(season::PickTableName(KeyOf(m)), "01");
  int flip = 0;
  for (auto _ : state) {
    ++flip;
    for (int m = 0; m < kMembers; ++m) {
      for (season::Pick& row : rows[m]) row.ats_star = std::to_string((flip + m) % 5);
      if (!season::StorePickChoices(season::PickTableName(KeyOf(m)), rows[m])) state.SkipWithError("the picks were not stored");
    }
  }
}
BENCHMARK(BM_29PickScreenSavesInARow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PickScreenSave(benchmark::State& state) {
  TheSeason();
  const std::string table = season::PickTableName(KeyOf(2));
  std::vector<season::Pick> rows = season::ReadPicks(table, "01");
  int flip = 0;
  for (auto _ : state) {
    ++flip;
    for (season::Pick& row : rows) row.ats_star = std::to_string(flip % 5);
    if (!season::StorePickChoices(table, rows)) state.SkipWithError("the picks were not stored");
  }
}
BENCHMARK(BM_PickScreenSave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
