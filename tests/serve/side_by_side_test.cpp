// gvn_135 and the server on one season directory at once: an operator's scripted pool week
// (schedule, lines, a member's picks, statistics, the computer's picks, scores) run by gvn-drive
// while all 29 members post picks of the open week in a loop for its whole length. Afterwards
// every table is whole, the operator's work is all there, and each member's last saved picks
// are in the member's table.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <thread>

#include "season/codes.h"
#include "storage/dbf_table.h"
#include "tests/season/season_script.h"
#include "tests/serve/serve_fixture.h"
#include "tests/support/files.h"
#include "tests/support/run_command.h"

namespace {

namespace fs = std::filesystem;
using season_test::RealGame;

constexpr int kMembers = 29;

std::string KeyOf(int member) {  // "MEMBERAA", "MEMBERAB", ...: capital letters A to Y
  return std::string("MEMBER") + static_cast<char>('A' + member / 25) + static_cast<char>('A' + member % 25);
}

season::Game GameOf(const std::string& week, const RealGame& real) {
  season::Game game = season::NewGame(week, season::TwoDigitCode(real.home), season::TwoDigitCode(real.visitor));
  game.favorite = season::TwoDigitCode(real.favourite);
  game.spread = season_test::Stored(real.spread);
  game.over_under = real.total.empty() ? "00.0" : season_test::Stored(std::stod(real.total));
  return game;
}

// The file holds its header, its records and at most the end mark, and every record reads.
void ExpectWhole(const std::string& name) {
  storage::OpenedTable opened = storage::TryOpen(name);
  ASSERT_TRUE(opened.table) << name << ": code " << int{opened.code};
  storage::DbfTable& table = *opened.table;
  const uintmax_t length = 32u + 32u * table.FieldCount() + 1u +
                           static_cast<uintmax_t>(table.RecordCount()) * table.RecordLength();
  const uintmax_t size = fs::file_size(name);
  EXPECT_TRUE(size == length || size == length + 1) << name << ": " << size << " bytes for " << length;
  for (int32_t n = 1; n <= table.RecordCount(); ++n) table.GoToRecord(n);
  EXPECT_EQ(table.TakeError(), 0) << name;
}

class SideBySideTest : public serve_test::ServeTest {
 protected:
  void SetUp() override {
    std::vector<season::User> users;
    for (int m = 0; m < kMembers; ++m) users.push_back({KeyOf(m), "MEMBER " + std::to_string(m + 1)});
    ASSERT_NO_FATAL_FAILURE(MakeSeason(users, tokens_));
    OpenUntil(3600);
  }

  gvn_serve::Tokens tokens_;
};

TEST_F(SideBySideTest, APoolWeekInGvn135While29MembersPickLosesNothing) {
  const fs::path data = fs::path(GVN_SHARED_DATA_DIR) / "spreadspoke_scores.csv";
  if (!fs::exists(data)) GTEST_SKIP() << "the data file " << data << " is not there";
  const season_test::SeasonGames season = season_test::LoadRegularSeason(data.string(), "football.dat", 1996);
  ASSERT_FALSE(season.empty());
  for (const RealGame& game : season.at(1)) season::AppendGame(GameOf("01", game));
  const std::vector<RealGame>& week2 = season.at(2);

  StartServer();
  const std::vector<season::Game> week1 = season::ReadWeekGames("01");

  // Each member: the page once (the first visit's copy), then posts of random picks until the
  // operator is done and the member has saved once; the last post answered "saved" is what the
  // table must hold. A 503 (busy, with Retry-After) is a legitimate answer: the member waits a
  // moment and sends the same request again. A fault is a request that gets no answer, any other
  // answer than 200 or 503, or a saved pick that the table does not hold.
  std::atomic<bool> operator_done = false;
  std::atomic<int> saved = 0, busy = 0;
  std::vector<std::vector<season::Pick>> last_saved(kMembers);
  std::vector<std::string> failures(kMembers);
  // Each member's posts, as milliseconds since the start, the answer and the picks sent: kept in
  // the test's folder (which stays when the test fails) to explain a failure.
  std::vector<std::string> transcripts(kMembers);
  const auto start = std::chrono::steady_clock::now();
  const auto since_start = [&] {
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  };
  constexpr auto kGiveUp = std::chrono::seconds(60);  // busy answers for this long are a fault
  std::vector<std::thread> members;
  for (int m = 0; m < kMembers; ++m) {
    members.emplace_back([&, m] {
      httplib::Client client("127.0.0.1", server_->port());
      client.set_read_timeout(std::chrono::seconds(10));
      const std::string path = "/m/" + tokens_.at(KeyOf(m));
      // The request sent until it is answered other than busy, each try in the transcript.
      const auto until_not_busy = [&](const char* what, const std::function<httplib::Result()>& send) {
        const auto give_up = std::chrono::steady_clock::now() + kGiveUp;
        for (;;) {
          httplib::Result result = send();
          transcripts[m] += since_start() + " " + what + " answer " + (result ? std::to_string(result->status) : "none: " + httplib::to_string(result.error())) + "\n";
          if (!result || result->status != 503 || !result->has_header("Retry-After") ||
              std::chrono::steady_clock::now() > give_up)
            return result;
          ++busy;
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
      };
      const httplib::Result page = until_not_busy("page", [&] { return client.Get(path.c_str()); });
      if (!page || page->status != 200) {
        failures[m] = "the first visit failed: " + (page ? std::to_string(page->status) + page->body : "no answer: " + httplib::to_string(page.error()));
        return;
      }
      // The record of each game in the member's table, as the form names it: the operator may
      // have copied another week into the table first.
      std::map<std::string, std::string> record_of;
      const std::regex game_field("name=\"game\\.([0-9]+)\" value=\"([0-9]{4})\"");
      for (auto it = std::sregex_iterator(page->body.begin(), page->body.end(), game_field); it != std::sregex_iterator(); ++it)
        record_of[(*it)[2]] = (*it)[1];
      if (record_of.size() != week1.size()) {
        failures[m] = "the page does not show the week's games";
        return;
      }
      std::mt19937 random(static_cast<unsigned>(m));
      while (!operator_done || last_saved[m].empty()) {
        httplib::Params fields;
        std::vector<season::Pick> picks;
        std::string sent;
        for (size_t g = 0; g < week1.size(); ++g) {
          season::Pick pick;
          pick.ats_pick = random() % 2 ? week1[g].home : week1[g].visitor;
          pick.ats_star = std::to_string(random() % 5);
          pick.total_pick = random() % 2 ? "OV" : "UN";
          pick.total_star = std::to_string(random() % 6);
          const std::string n = record_of[week1[g].home + week1[g].visitor];
          fields.insert({{"game." + n, week1[g].home + week1[g].visitor}, {"ats." + n, pick.ats_pick},
                         {"atsstar." + n, pick.ats_star}, {"ou." + n, pick.total_pick}, {"oustar." + n, pick.total_star}});
          picks.push_back(pick);
          sent += " " + n + ":" + pick.ats_pick + pick.ats_star + pick.total_pick + pick.total_star;
        }
        transcripts[m] += since_start() + " post" + sent + "\n";
        const httplib::Result result = until_not_busy("post", [&] { return client.Post(path.c_str(), fields); });
        if (!result || result->status != 200) {
          failures[m] = "a post was answered " + (result ? std::to_string(result->status) + result->body : "not at all: " + httplib::to_string(result.error()));
          return;
        }
        last_saved[m] = picks;
        ++saved;
      }
    });
  }

  std::array<season_test::TeamStatistics, 31> statistics{};
  for (int code = 1; code <= 30; ++code) statistics[code] = season_test::StatisticsBefore(season, 2, code);
  season_test::OperatorScript script;
  script.Schedule(2, week2);
  script.Spreads(2, week2);
  script.MakePicks(1, 2, {{1, true, "2", true, "0"}, {2, false, "0", false, "4"}});
  script.Statistics(statistics, "", 2);
  script.ComputerPicks(2);
  script.Scores(2, week2);
  script.Quit();
  gvn_test::WriteFile(dir_ / "week.script", script.text());
  const std::string command = std::string("'") + GVN_BIN_DIR + "/gvn-drive' --dir '" + dir_.string() +
                              "' gvn_135 '" + (dir_ / "week.script").string() + "' >'" +
                              (dir_ / "drive.out").string() + "' 2>'" + (dir_ / "drive.err").string() + "'";
  const int status = gvn_test::RunCommand(command).status;
  const std::string operator_end = since_start();
  operator_done = true;
  for (std::thread& member : members) member.join();
  StopServer();
  {
    std::ofstream log(dir_ / "members.log");
    log << "operator done at " << operator_end << " ms\n";
    for (int m = 0; m < kMembers; ++m) log << "== member " << m + 1 << " " << KeyOf(m) << "\n" << transcripts[m];
  }
  ASSERT_EQ(status, 0) << "see " << (dir_ / "drive.err").string();
  for (int m = 0; m < kMembers; ++m) EXPECT_EQ(failures[m], "") << "member " << m + 1;
  EXPECT_GE(saved.load(), kMembers);
  RecordProperty("saved_posts", saved.load());
  RecordProperty("busy_answers", busy.load());

  for (const auto& entry : fs::directory_iterator(dir_))
    if (entry.path().extension() == ".dbf") ExpectWhole(entry.path().filename().string());
  // The operator's week.
  const std::vector<season::Game> games = season::ReadWeekGames("02");
  ASSERT_EQ(games.size(), week2.size());
  for (size_t g = 0; g < games.size(); ++g)
    EXPECT_EQ(season::WholeValue(games[g].home_score), week2[g].home_score) << "game " << g + 1;
  EXPECT_EQ(season::ReadPicks(season::kCompPicksFile, "02").size(), week2.size());
  const std::vector<season::Pick> operator_picks = season::ReadPicks(season::PickTableName(KeyOf(0)), "02");
  ASSERT_EQ(operator_picks.size(), week2.size());
  EXPECT_EQ(operator_picks[0].ats_pick + operator_picks[0].ats_star, season::TwoDigitCode(week2[0].home) + "2");
  EXPECT_EQ(operator_picks[1].total_pick + operator_picks[1].total_star, "UN4");
  // Every member's last saved picks.
  for (int m = 0; m < kMembers; ++m) {
    const std::vector<season::Pick> stored = season::ReadPicks(season::PickTableName(KeyOf(m)), "01");
    ASSERT_EQ(stored.size(), week1.size()) << "member " << m + 1;
    ASSERT_EQ(last_saved[m].size(), week1.size()) << "member " << m + 1;
    for (size_t g = 0; g < stored.size(); ++g) {
      const season::Pick& want = last_saved[m][g];
      EXPECT_EQ(stored[g].ats_pick + stored[g].ats_star + stored[g].total_pick + stored[g].total_star,
                want.ats_pick + want.ats_star + want.total_pick + want.total_star)
          << "member " << m + 1 << " (" << season::PickTableName(KeyOf(m)) << ") game " << g + 1 << ", see members.log";
    }
  }
}

}  // namespace
