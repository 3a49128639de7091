// A real season played through gvn_135 as an operator plays it: the games of the data file by
// week, with team codes from football.dat, and a builder of the operator's clicks and keys in
// gvn-drive's script format, screen by screen, from the menu bar.
#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace season_test {

// One game of the data file, in the terms gvn_135 stores.
struct RealGame {
  int home = 0, visitor = 0;  // team codes, the line of the name in football.dat less 26
  int favourite = 0;          // a team code; the home team for a pick'em game or one without a line
  double spread = 0;          // points, without the sign
  std::string total;          // the over/under as the data has it; empty when it has none
  int home_score = 0, visitor_score = 0;
};
using SeasonGames = std::map<int, std::vector<RealGame>>;  // by week

// The regular season of a year, from the data file, with the team names of football.dat (30 or
// 32 of them). Empty
// when a file cannot be read; a team the list does not name fails the test.
SeasonGames LoadRegularSeason(const std::string& csv_path, const std::string& football_dat, int year);

// The statistics an operator keeps for a team before a week: games played, points made and
// allowed from the scores so far, and per game the plausible constants below for the rest.
using TeamStatistics = std::array<int, 25>;  // in the order of the statistics screen
TeamStatistics StatisticsBefore(const SeasonGames& season, int week, int team);

// The spread and total as an operator types them ("3.5", "41"), and as they are stored ("03.5").
std::string Typed(double value);
std::string Stored(double value);

struct Point {
  int x, y;
};

class OperatorScript {
 public:
  void Comment(const std::string& text);
  void Shot(const std::string& name);
  void Click(int x, int y);  // a move to the point, then the click
  void Keys(const std::string& typed);  // the text, then Enter

  // ENTER > SCHEDULE for a week: home and visitor of each game, EXIT, the week selector's EXIT.
  void Schedule(int week, const std::vector<RealGame>& games, const std::string& shot = "");
  // ENTER > SPREADS: each game's favourite, spread and total.
  void Spreads(int week, const std::vector<RealGame>& games, const std::string& shot = "");
  // ENTER > SCORES: each game's final score.
  void Scores(int week, const std::vector<RealGame>& games, const std::string& shot = "");
  // ENTER > STATISTICS: RESTORE, then the 25 statistics of teams 1 to `teams` typed and saved,
  // then EXIT.
  void Statistics(const std::array<TeamStatistics, 31>& by_code, const std::string& shot = "",
                  int teams = 30);
  // VIEW > COMPUTER PICKS for a week, a click when done, the week selector's EXIT.
  void ComputerPicks(int week, const std::string& shot = "");
  // ADJUST > INJURIES/WEATHER, the week, a game's row, the clicks, Done, the list's EXIT and the
  // week selector's EXIT.
  void Adjust(int week, int row, const std::vector<Point>& clicks, const std::string& shot = "");
  // POOL > ADD USER with the name typed.
  void AddUser(const std::string& name);
  // A member's picks of one game: the side against the spread and its rating, the side of the
  // total and its rating ("0" a plain pick, "1".."4" stars).
  struct GamePick {
    int row;             // the game's row on the pick list, from 1
    bool home;           // against the spread: the home team, else the visitor
    const char* star;
    bool over;           // on the total: over, else under
    const char* total_star;
  };
  // POOL > MAKE PICKS: the member by number, the week, each game's pick box, then the right
  // button to save and leave.
  void MakePicks(int member, int week, const std::vector<GamePick>& picks, const std::string& shot = "");
  // VIEW > COMPUTER RESULTS: the season's record of the computer's picks, a click when done.
  void ComputerResults(const std::string& shot = "");
  // VIEW > USER RESULTS, all members' table of a week, a click when done.
  void UserResultsOfWeek(int week, const std::string& shot = "");
  // VIEW > USER RESULTS, one member's season by number, a click when done.
  void UserResultsOfMember(int member, const std::string& shot = "");
  // EXIT > QUIT PROGRAM.
  void Quit();

  const std::string& text() const { return text_; }

 private:
  void Menu(int title_x, int item_x, int item_y);
  void Week(int week);
  void WeekSelectorExit();
  void GameRow(int row);
  void Team(int code);
  void MaybeShot(const std::string& shot);

  std::string text_;
};

}  // namespace season_test
