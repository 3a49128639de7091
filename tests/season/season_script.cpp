#include "tests/season/season_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "tests/support/csv_reader.h"
#include "tests/support/files.h"

namespace season_test {
namespace {

std::vector<std::string> FootballTeams(const std::string& football_dat) {
  std::istringstream in(gvn_test::ReadFile(football_dat));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  if (lines.size() < 56) return {};
  // A 32-team list names teams on lines 57 and 58 too.
  const size_t end = lines.size() >= 58 && !lines[56].empty() && !lines[57].empty() ? 58 : 56;
  return std::vector<std::string>(lines.begin() + 26, lines.begin() + static_cast<std::ptrdiff_t>(end));
}

// Each team's abbreviation in the favourite column: the one that turns up in most of its games.
std::map<std::string, std::string> FavouriteIds(const std::vector<gvn_test::CsvRecord>& games) {
  std::map<std::string, std::map<std::string, int>> counts;
  for (const gvn_test::CsvRecord& game : games) {
    const std::string id = game.at("team_favorite_id");
    if (id.empty() || id == "PICK") continue;
    ++counts[game.at("team_home")][id];
    ++counts[game.at("team_away")][id];
  }
  std::map<std::string, std::string> ids;
  for (const auto& [team, seen] : counts) {
    int best = 0;
    for (const auto& [id, n] : seen)
      if (n > best) best = n, ids[team] = id;
  }
  return ids;
}

// Per game played, the statistics that the data file does not hold: plausible constants, the
// same for every team, so that only the scores tell the teams apart.
struct PerGame {
  double per_game;
  int rank;  // for the four rank statistics, which are not counts
};
constexpr PerGame kPerGame[25] = {
    {1, 0},   {32, 0}, {19, 0},  {215, 0}, {1.4, 0}, {1, 0},  {32, 0}, {19, 0}, {215, 0},
    {1.4, 0}, {1, 0},  {27, 0},  {110, 0}, {0.8, 0}, {27, 0}, {110, 0}, {0.8, 0}, {1, 0},
    {1.6, 0}, {0, 0},  {0, 0},   {0, 8},   {0, 8},   {0, 8},  {0, 8},
};
constexpr size_t kPointsMade = 19, kPointsAllowed = 20;

}  // namespace

SeasonGames LoadRegularSeason(const std::string& csv_path, const std::string& football_dat, int year) {
  const std::optional<std::vector<gvn_test::CsvRecord>> all = gvn_test::ReadCsvFile(csv_path);
  const std::vector<std::string> teams = FootballTeams(football_dat);
  if (!all || (teams.size() != 30 && teams.size() != 32)) return {};
  std::vector<gvn_test::CsvRecord> season;
  for (const gvn_test::CsvRecord& game : *all)
    if (game.at("schedule_season") == std::to_string(year) && game.at("schedule_playoff") == "FALSE")
      season.push_back(game);
  const std::map<std::string, std::string> ids = FavouriteIds(season);
  auto code_of = [&](const std::string& name) {
    for (size_t i = 0; i < teams.size(); ++i)
      if (teams[i] == name) return static_cast<int>(i) + 1;
    ADD_FAILURE() << name << " is not a team of football.dat";
    return 1;
  };
  SeasonGames weeks;
  for (const gvn_test::CsvRecord& row : season) {
    RealGame game;
    game.home = code_of(row.at("team_home"));
    game.visitor = code_of(row.at("team_away"));
    const std::string favourite = row.at("team_favorite_id");
    const auto away_id = ids.find(row.at("team_away"));
    game.favourite = away_id != ids.end() && away_id->second == favourite ? game.visitor : game.home;
    if (!row.at("spread_favorite").empty()) game.spread = std::fabs(std::stod(row.at("spread_favorite")));
    game.total = row.at("over_under_line");
    game.home_score = std::stoi(row.at("score_home"));
    game.visitor_score = std::stoi(row.at("score_away"));
    weeks[std::stoi(row.at("schedule_week"))].push_back(game);
  }
  return weeks;
}

TeamStatistics StatisticsBefore(const SeasonGames& season, int week, int team) {
  int played = 0, made = 0, allowed = 0;
  for (const auto& [number, games] : season) {
    if (number >= week) break;
    for (const RealGame& game : games) {
      if (game.home == team) ++played, made += game.home_score, allowed += game.visitor_score;
      if (game.visitor == team) ++played, made += game.visitor_score, allowed += game.home_score;
    }
  }
  TeamStatistics values{};
  for (size_t k = 0; k < values.size(); ++k)
    values[k] = kPerGame[k].rank != 0 ? kPerGame[k].rank
                                      : static_cast<int>(std::lround(kPerGame[k].per_game * played));
  values[kPointsMade] = made;
  values[kPointsAllowed] = allowed;
  return values;
}

std::string Typed(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string Stored(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04.1f", value);
  return text;
}

void OperatorScript::Comment(const std::string& text) { text_ += "# " + text + "\n"; }
void OperatorScript::Shot(const std::string& name) { text_ += "shot " + name + "\n"; }
void OperatorScript::MaybeShot(const std::string& shot) {
  if (!shot.empty()) Shot(shot);
}

void OperatorScript::Click(int x, int y) {
  const std::string point = std::to_string(x) + " " + std::to_string(y) + "\n";
  text_ += "move " + point + "click " + point;
}

void OperatorScript::Keys(const std::string& typed) {
  if (!typed.empty()) text_ += "type " + typed + "\n";
  text_ += "key enter\n";
}

// A title of the menu bar opens its menu under the cursor; the item is a click in its row (ENTER:
// statistics at y 25, schedule 41, spreads 57, scores 73; VIEW: graphic comparison 25, computer
// picks 40, computer results 57, user results 73).
void OperatorScript::Menu(int title_x, int item_x, int item_y) {
  text_ += "move " + std::to_string(title_x) + " 5\n";
  Click(item_x, item_y);
}

// The week selector: weeks 1-15 in the middle column, 16-30 in the right one; row r answers
// from screen y 20r + 62.
void OperatorScript::Week(int week) {
  const bool middle = week <= 15;
  Click(middle ? 300 : 500, 20 * (middle ? week : week - 15) + 71);
}
void OperatorScript::WeekSelectorExit() { Click(120, 380); }
// A game list's row r: its button from x 350 to 410, the row from screen y 20r + 43.
void OperatorScript::GameRow(int row) { Click(380, 20 * row + 51); }
// A team button of the schedule and statistics screens: AFC on the left, NFC on the right.
void OperatorScript::Team(int code) {
  const bool afc = code <= 15;
  Click(afc ? 200 : 520, 20 * (afc ? code : code - 15) + 73);
}

void OperatorScript::Schedule(int week, const std::vector<RealGame>& games, const std::string& shot) {
  Comment("the schedule of week " + std::to_string(week));
  Menu(20, 30, 41);
  Week(week);
  for (const RealGame& game : games) {
    Team(game.home);
    Team(game.visitor);
  }
  MaybeShot(shot);
  Click(260, 410);
  WeekSelectorExit();
}

void OperatorScript::Spreads(int week, const std::vector<RealGame>& games, const std::string& shot) {
  Comment("favourites, spreads and totals of week " + std::to_string(week));
  Menu(20, 30, 57);
  Week(week);
  for (size_t i = 0; i < games.size(); ++i) {
    GameRow(static_cast<int>(i) + 1);
    Click(games[i].favourite == games[i].home ? 200 : 400, 187);
    Keys(Typed(games[i].spread));
    Keys(games[i].total);
  }
  MaybeShot(shot);
  Click(320, 420);
  WeekSelectorExit();
}

void OperatorScript::Scores(int week, const std::vector<RealGame>& games, const std::string& shot) {
  Comment("final scores of week " + std::to_string(week));
  Menu(20, 30, 73);
  Week(week);
  for (size_t i = 0; i < games.size(); ++i) {
    GameRow(static_cast<int>(i) + 1);
    Keys(std::to_string(games[i].home_score));
    Keys(std::to_string(games[i].visitor_score));
  }
  MaybeShot(shot);
  Click(320, 420);
  WeekSelectorExit();
}

void OperatorScript::Statistics(const std::array<TeamStatistics, 31>& by_code, const std::string& shot,
                                int teams) {
  Comment("every team's statistics");
  Menu(20, 30, 25);  // STATISTICS, the first item
  Click(380, 410);             // RESTORE: every team due
  MaybeShot(shot);
  for (int code = 1; code <= teams; ++code) {
    Team(code);
    for (size_t k = 0; k < by_code[code].size(); ++k) {
      // The editor with every value but the last one typed.
      if (code == teams && k + 1 == by_code[code].size()) MaybeShot(shot.empty() ? shot : shot + "_editor");
      Keys(std::to_string(by_code[code][k]));
    }
    Click(250, 200);  // YES, save
  }
  Click(260, 410);  // EXIT
}

void OperatorScript::ComputerPicks(int week, const std::string& shot) {
  Comment("the computer's picks of week " + std::to_string(week));
  Menu(70, 100, 40);
  Week(week);
  MaybeShot(shot);
  Click(320, 300);
  WeekSelectorExit();
}

void OperatorScript::Adjust(int week, int row, const std::vector<Point>& clicks, const std::string& shot) {
  Comment("injuries and weather of week " + std::to_string(week) + ", game " + std::to_string(row));
  Menu(170, 180, 25);
  Week(week);
  GameRow(row);
  for (const Point& p : clicks) Click(p.x, p.y);
  MaybeShot(shot);
  Click(300, 440);  // Done with Adjustments
  Click(320, 430);  // the list's EXIT
  WeekSelectorExit();
}

void OperatorScript::AddUser(const std::string& name) {
  Comment("a new member: " + name);
  Menu(120, 130, 25);
  Keys(name);
}

namespace {
// A square of the pick box drawn with its top left at viewport (x, y): it answers from 4 pixels
// below its top on the screen.
Point Square(int x, int y) { return {x + 8, y + 17 + 4 + 7}; }
constexpr int kStarY[] = {170, 190, 210, 230, 250};       // against the spread, "0" to "4"
constexpr int kTotalStarY[] = {300, 320, 340, 360, 380};  // on the total
}  // namespace

void OperatorScript::MakePicks(int member, int week, const std::vector<GamePick>& picks,
                               const std::string& shot) {
  Comment("member " + std::to_string(member) + " picks week " + std::to_string(week));
  Menu(120, 130, 57);
  Keys(std::to_string(member));
  Week(week);
  for (const GamePick& pick : picks) {
    Click(320, 16 * pick.row + 55);  // the game's row of the list
    const Point team = Square(108, pick.home ? 170 : 190);
    Click(team.x, team.y);
    const Point star = Square(320, kStarY[pick.star[0] - '0']);
    Click(star.x, star.y);
    const Point side = Square(108, pick.over ? 300 : 320);
    Click(side.x, side.y);
    const Point total_star = Square(320, kTotalStarY[pick.total_star[0] - '0']);
    Click(total_star.x, total_star.y);
    Click(320, 438);  // DONE
  }
  MaybeShot(shot);
  text_ += "move 320 300\nrclick 320 300\n";  // the right button saves and leaves
}

void OperatorScript::ComputerResults(const std::string& shot) {
  Comment("the computer's season results");
  Menu(70, 100, 57);
  MaybeShot(shot);
  Click(320, 300);
}

void OperatorScript::UserResultsOfWeek(int week, const std::string& shot) {
  Comment("all members' results of week " + std::to_string(week));
  Menu(70, 70, 73);
  Click(300, 240);  // the week table
  Week(week);
  MaybeShot(shot);
  Click(300, 300);
}

void OperatorScript::UserResultsOfMember(int member, const std::string& shot) {
  Comment("the season of member " + std::to_string(member));
  Menu(70, 70, 73);
  Click(300, 200);  // one member's season
  Keys(std::to_string(member));
  MaybeShot(shot);
  Click(300, 300);
}

void OperatorScript::Quit() {
  Comment("quit");
  Menu(610, 600, 25);
}

}  // namespace season_test
