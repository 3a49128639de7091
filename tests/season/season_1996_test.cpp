// The 1996 regular season played through gvn_135 on the headless machine with the mouse and the
// keyboard, as an operator plays it, week by week: the schedule, favourites, spreads and totals,
// every team's statistics kept up to date from the scores, the computer's picks before the
// scores, injuries and weather for a few games, the final scores. Then every table is checked
// against the data file, read here on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "screens/results_grid.h"
#include "season/codes.h"
#include "season/records.h"
#include "season/users.h"
#include "storage/dbf_table.h"
#include "shell/main_program.h"
#include "platform/gfx.h"
#include "tests/season/results_reading.h"
#include "tests/season/season_script.h"
#include "tests/support/png_reader.h"
#include "tests/support/season_directory.h"

namespace {

namespace fs = std::filesystem;
using season_test::OperatorScript;
using season_test::RealGame;
using season_test::SeasonGames;

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The games adjusted, each with its clicks on the adjustment screen and the fields they leave.
struct Adjusted {
  int week, row;
  std::vector<season_test::Point> clicks;
  std::map<std::string, std::string> fields;  // what the record then holds, by its field's meaning
};
const std::vector<Adjusted>& AdjustedGames() {
  static const std::vector<Adjusted> games = {
      // Home quarterback minus 3, general weather to the offense.
      {3, 1, {{240, 80}, {240, 80}, {240, 80}, {370, 344}}, {{"hqb", "03"}, {"wge", "OF"}}},
      // Visiting defensive line plus 2, field goals less accurate.
      {9, 2, {{608, 230}, {608, 230}, {530, 380}}, {{"vdl", "22"}, {"wfg", "DE"}}},
  };
  return games;
}

// The pool: three members, two of them picking every game of weeks 5 to 8, the third a few games
// of week 6, each by a rule of its own so the test knows every pick.
const char* const kMembers[] = {"ANN SMITH", "BOB JONES", "CAL BROWN"};
constexpr int kFirstPoolWeek = 5, kLastPoolWeek = 8;
const char* const kStars[] = {"0", "1", "2", "3", "4"};
std::vector<OperatorScript::GamePick> MemberPicks(int member, int week, size_t games) {
  std::vector<OperatorScript::GamePick> picks;
  if (member == 3 && week != 6) return picks;
  const size_t count = member == 3 ? 5 : games;
  for (size_t i = 0; i < count; ++i) {
    const int row = static_cast<int>(i) + 1;
    if (member == 1) picks.push_back({row, true, kStars[i % 5], true, kStars[(i + 2) % 5]});
    if (member == 2) picks.push_back({row, false, "0", false, "2"});
    if (member == 3) picks.push_back({row, i % 2 == 0, "4", i % 2 == 1, "1"});
  }
  return picks;
}

class Season1996 : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override {
    const fs::path data = fs::path(GVN_SHARED_DATA_DIR) / "spreadspoke_scores.csv";
    if (!fs::exists(data)) GTEST_SKIP() << "the data file " << data << " is not there";
    CopyShippedFiles();
    season_ = season_test::LoadRegularSeason(data.string(), "football.dat", 1996);
    ASSERT_EQ(season_.size(), 17u);
  }

  OperatorScript PlayTheSeason() const {
    OperatorScript script;
    for (const char* member : kMembers) script.AddUser(member);
    for (const auto& [week, games] : season_) {
      const bool first = week == 1;
      script.Schedule(week, games, first ? "schedule" : "");
      script.Spreads(week, games, first ? "spreads" : "");
      if (week >= kFirstPoolWeek && week <= kLastPoolWeek)
        for (int member = 1; member <= 3; ++member)
          if (!MemberPicks(member, week, games.size()).empty())
            script.MakePicks(member, week, MemberPicks(member, week, games.size()),
                             week == 6 && member == 1 ? "make_picks" : "");
      std::array<season_test::TeamStatistics, 31> statistics{};
      for (int code = 1; code <= 30; ++code) statistics[code] = season_test::StatisticsBefore(season_, week, code);
      script.Statistics(statistics, week == 2 ? "statistics" : "");
      script.ComputerPicks(week, week == 2 ? "computer_picks" : "");
      for (const Adjusted& adjusted : AdjustedGames())
        if (adjusted.week == week) script.Adjust(week, adjusted.row, adjusted.clicks, "adjust_" + std::to_string(week));
      script.Scores(week, games, first ? "scores" : "");
    }
    script.ComputerResults("computer_results");
    script.UserResultsOfMember(1, "member_season");
    script.UserResultsOfWeek(6, "week_table");
    script.Quit();
    return script;
  }

  SeasonGames season_;
};

TEST_F(Season1996, EveryWeekEnteredAndPickedAsAnOperatorDoes) {
  const OperatorScript script = PlayTheSeason();
  {
    platform::HeadlessMachine::Options options;
    options.shots_dir = dir_.string();
    platform::HeadlessScope scope(options);
    scope.machine().QueueScript(script.text());
    shell::RunMainProgram();
    // Returning at all means QUIT PROGRAM was reached; only its button's release is left.
    EXPECT_LE(scope.machine().PendingEvents(), 1u);
  }
  for (const char* shot : {"schedule", "spreads", "statistics", "statistics_editor", "computer_picks",
                           "adjust_3", "scores", "make_picks", "computer_results", "member_season",
                           "week_table"}) {
    EXPECT_TRUE(fs::exists(dir_ / (std::string(shot) + ".png"))) << shot;
  }

  // schedule.dbf: every game of the season in the order entered, as the data has it.
  std::vector<season::Game> stored;
  for (const auto& [week, games] : season_)
    for (const season::Game& game : season::ReadWeekGames(TwoDigits(week))) stored.push_back(game);
  size_t index = 0;
  for (const auto& [week, games] : season_) {
    for (size_t row = 0; row < games.size(); ++row, ++index) {
      ASSERT_LT(index, stored.size());
      const RealGame& game = games[row];
      const season::Game& record = stored[index];
      SCOPED_TRACE("week " + std::to_string(week) + " game " + std::to_string(row + 1));
      EXPECT_EQ(record.home, TwoDigits(game.home));
      EXPECT_EQ(record.visitor, TwoDigits(game.visitor));
      EXPECT_EQ(record.favorite, TwoDigits(game.favourite));
      EXPECT_EQ(record.spread, season_test::Stored(game.spread));
      EXPECT_EQ(record.over_under, game.total.empty() ? "00.0" : season_test::Stored(std::stod(game.total)));
      EXPECT_EQ(record.home_score, TwoDigits(game.home_score));
      EXPECT_EQ(record.visitor_score, TwoDigits(game.visitor_score));
      std::map<std::string, std::string> adjustments;
      for (const Adjusted& adjusted : AdjustedGames())
        if (adjusted.week == week && adjusted.row == static_cast<int>(row) + 1) adjustments = adjusted.fields;
      auto expected = [&](const std::string& field) {
        return adjustments.count(field) ? adjustments.at(field) : std::string("00");
      };
      EXPECT_EQ(record.home_injury[0], expected("hqb"));
      EXPECT_EQ(record.visitor_injury[4], expected("vdl"));
      EXPECT_EQ(record.weather[season::kGeneralWeather], expected("wge"));
      EXPECT_EQ(record.weather[season::kFieldGoalWeather], expected("wfg"));
    }
  }
  EXPECT_EQ(index, stored.size());

  // teamstat.dbf: the statistics typed before the last week, from the scores of weeks 1-16.
  for (int code = 1; code <= 30; ++code) {
    const std::optional<season::TeamStatistics> team = season::ReadTeamStatistics(code);
    ASSERT_TRUE(team.has_value());
    const season_test::TeamStatistics typed = season_test::StatisticsBefore(season_, 17, code);
    for (size_t k = 0; k < typed.size(); ++k)
      EXPECT_EQ(season::WholeValue(team->values[k]), typed[k]) << "team " << code << " statistic " << k;
    EXPECT_EQ(team->flag, "T");
  }

  // comp_pks.dbf: one record a game, each week's games as entered; before any game was played
  // there is nothing to predict, and after that every game is picked on both lines where it has
  // them.
  const std::vector<season::Pick> picks = season::ReadPicks(season::kCompPicksFile);
  ASSERT_EQ(picks.size(), stored.size());
  for (size_t i = 0; i < picks.size(); ++i) {
    const season::Pick& pick = picks[i];
    const season::Game& game = stored[i];
    SCOPED_TRACE("pick " + std::to_string(i + 1) + " of week " + pick.week);
    EXPECT_EQ(pick.week, game.week);
    EXPECT_EQ(pick.home, game.home);
    EXPECT_EQ(pick.visitor, game.visitor);
    EXPECT_EQ(pick.favorite, game.favorite);
    EXPECT_EQ(pick.spread, game.spread);
    EXPECT_EQ(pick.over_under, game.over_under);
    if (pick.week == "01") {
      EXPECT_EQ(pick.ats_star, " ");
      EXPECT_EQ(pick.total_star, " ");
      continue;
    }
    EXPECT_TRUE(pick.ats_pick == game.home || pick.ats_pick == game.visitor) << pick.ats_pick;
    EXPECT_NE(std::string("012345").find(pick.ats_star), std::string::npos) << pick.ats_star;
    if (game.over_under != "00.0") {
      EXPECT_TRUE(pick.total_pick == "OV" || pick.total_pick == "UN") << pick.total_pick;
    }
  }

  // The members' pick tables: each week a member visited holds that week's games as the
  // schedule has them, with exactly the picks clicked.
  const std::vector<season::User> users = season::ReadUsers();
  ASSERT_EQ(users.size(), 3u);
  for (size_t m = 0; m < users.size(); ++m) {
    EXPECT_EQ(users[m].name, kMembers[m]);
    ASSERT_TRUE(season::IsFileKey(users[m].file_key)) << users[m].file_key;
    const std::string table = season::PickTableName(users[m].file_key);
    for (int week = kFirstPoolWeek; week <= kLastPoolWeek; ++week) {
      SCOPED_TRACE("member " + std::to_string(m + 1) + " week " + std::to_string(week));
      const std::vector<season::Pick> member_picks = season::ReadPicks(table, TwoDigits(week));
      const std::vector<season::Game> week_games = season::ReadWeekGames(TwoDigits(week));
      const auto clicked = MemberPicks(static_cast<int>(m) + 1, week, week_games.size());
      if (clicked.empty()) {
        EXPECT_TRUE(member_picks.empty());
        continue;
      }
      ASSERT_EQ(member_picks.size(), week_games.size());
      for (size_t g = 0; g < week_games.size(); ++g) {
        EXPECT_EQ(member_picks[g].home, week_games[g].home);
        EXPECT_EQ(member_picks[g].spread, week_games[g].spread);
        if (g >= clicked.size()) {
          EXPECT_EQ(member_picks[g].ats_star, season::kStarUnrated) << "game " << g + 1;  // not yet rated
          continue;
        }
        const OperatorScript::GamePick& pick = clicked[g];
        EXPECT_EQ(member_picks[g].ats_pick, pick.home ? week_games[g].home : week_games[g].visitor);
        EXPECT_EQ(member_picks[g].ats_star, pick.star);
        EXPECT_EQ(member_picks[g].total_pick, pick.over ? "OV" : "UN");
        EXPECT_EQ(member_picks[g].total_star, pick.total_star);
      }
    }
  }

  // The results screens, read back from their screenshots and matched against a count made here
  // from the tables' texts (the program's own scoring is not used).
  std::map<std::string, std::pair<int, int>> scores;  // by week, home and visitor
  for (const season::Game& game : stored)
    scores[game.week + game.home + game.visitor] = {season::WholeValue(game.home_score),
                                                    season::WholeValue(game.visitor_score)};
  auto scored = [&](const season::Pick& pick) {
    const auto [home_score, visitor_score] = scores.at(pick.week + pick.home + pick.visitor);
    const std::string ats = storage::Trim(pick.ats_star), total = storage::Trim(pick.total_star);
    return season_test::ScoredPick{season::WholeValue(pick.home), season::WholeValue(pick.visitor),
                                   season::WholeValue(pick.favorite), season::DecimalValue(pick.spread),
                                   season::DecimalValue(pick.over_under), home_score, visitor_score,
                                   season::WholeValue(pick.ats_pick), ats.size() == 1 ? ats[0] - '0' : -1,
                                   pick.total_pick == "OV" ? 1 : pick.total_pick == "UN" ? 0 : -1,
                                   total.size() == 1 ? total[0] - '0' : -1};
  };
  auto counts_of = [&](const std::vector<season::Pick>& of) {
    std::vector<season_test::ScoredPick> list;
    for (const season::Pick& pick : of) list.push_back(scored(pick));
    return season_test::CountResults(list);
  };
  season_test::ShotReader reader(dir_);
  auto read_shot = [&](const char* name) {
    gvn_test::RgbImage shot;
    EXPECT_TRUE(gvn_test::ReadPng((dir_ / (std::string(name) + ".png")).string(), shot)) << name;
    return shot;
  };
  auto expect_row = [&](const gvn_test::RgbImage& shot, int row, const season_test::Counts& counts) {
    for (size_t c = 0; c < screens::kResultsColumns.size(); ++c)
      EXPECT_TRUE(reader.Shows(shot, screens::kResultsColumns[c].x, screens::kResultsRows.Top(row),
                               season_test::RowText(counts, c), gfx::CYAN))
          << "row " << row << " column " << c << ": " << season_test::RowText(counts, c);
  };
  auto expect_totals = [&](const gvn_test::RgbImage& shot, const season_test::Counts& counts) {
    for (size_t c = 0; c < screens::kResultsColumns.size(); ++c)
      EXPECT_TRUE(reader.Shows(shot, screens::kResultsColumns[c].x, screens::kResultsFootY,
                               season_test::TotalText(counts, c), gfx::LIGHTCYAN))
          << "totals column " << c << ": " << season_test::TotalText(counts, c);
  };
  {
    SCOPED_TRACE("the computer's season");
    const gvn_test::RgbImage shot = read_shot("computer_results");
    season_test::Counts season_counts{};
    for (const auto& [week, games] : season_) {
      const season_test::Counts week_counts = counts_of(season::ReadPicks(season::kCompPicksFile, TwoDigits(week)));
      expect_row(shot, week, week_counts);
      season_counts = season_test::Sum(season_counts, week_counts);
    }
    expect_totals(shot, season_counts);
    int wins = 0;
    for (const auto& category : season_counts) wins += category[0];
    EXPECT_GT(wins, 50);
  }
  {
    SCOPED_TRACE("the first member's season");
    const gvn_test::RgbImage shot = read_shot("member_season");
    const std::string table = season::PickTableName(users[0].file_key);
    season_test::Counts season_counts{};
    for (int week = kFirstPoolWeek; week <= kLastPoolWeek; ++week) {
      const season_test::Counts week_counts = counts_of(season::ReadPicks(table, TwoDigits(week)));
      expect_row(shot, week, week_counts);
      season_counts = season_test::Sum(season_counts, week_counts);
    }
    expect_totals(shot, season_counts);
  }
  {
    SCOPED_TRACE("all members' week 6");
    const gvn_test::RgbImage shot = read_shot("week_table");
    for (size_t m = 0; m < users.size(); ++m)
      expect_row(shot, static_cast<int>(m) + 1,
                 counts_of(season::ReadPicks(season::PickTableName(users[m].file_key), "06")));
  }
}

}  // namespace
