// The prediction engine: the final score of a game from both teams' season statistics in
// teamstat.dbf, as a prediction text of four characters, home points first.
//
// Scoring is modelled as four kinds of points per game (passing, rushing, field goals, other),
// each from season totals divided by games played. The opponent's defence ranks scale passing and
// rushing points, the visiting team loses a tenth of its points, and in the adjusted mode ("graph")
// the game's injury and weather adjustments in schedule.dbf change both sides. Every call is
// independent: it reads football.dat, opens teamstat.dbf and schedule.dbf, closes both, returns.
//
// Decisions where the stored data cannot give a meaningful score:
// - No prediction (an empty text) when either team code is not a number from 1 to 30, when a
//   team has no statistics record, or when a team's games played, completions or rushing
//   attempts are 0 (before the first game of a season is entered). Callers make no pick for
//   such a game; they never read digits out of an empty text.
// - A source of points whose yards per touchdown come out as 0 (no yards at all) gives 0 points
//   from that source rather than 0/0.
// - Whole-number steps are 16-bit; a product or sum that would leave the 16-bit range saturates
//   at its end instead of wrapping round to a number of the other sign.
// - Predicted points are written in two characters: below -9 they are written as -9, above 99
//   as 99, so the callers' reading of characters 1-2 and 3-4 always gives the clamped points.
// - Adjusted mode, game record not in schedule.dbf: no adjustment applies (percentages stay 100,
//   no weather change), so the prediction equals the plain one; another game's adjustments are
//   never used.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "season/codes.h"

namespace handicap {

// The statistics of one team that the engine uses. Counts are 16-bit whole numbers; a text that
// does not convert to a whole number in the 16-bit range counts as 0.
struct TeamStats {
  int16_t games_played = 0;
  int16_t completions = 0;
  int16_t passing_yards = 0;
  int16_t passing_tds = 0;
  int16_t interceptions = 0;
  int16_t rush_attempts = 0;
  int16_t rushing_yards = 0;
  int16_t rushing_tds = 0;
  int16_t fumbles = 0;
  int16_t field_goals = 0;
  double points_made = 0;
  int16_t run_defence_rank = 0;   // the team's rank against the run
  int16_t pass_defence_rank = 0;  // and against the pass
};

// Position groups of the injury adjustments, in the order of the game record's fields.
enum class Group { Quarterback, RunningBacks, Receivers, OffensiveLine, DefensiveLine, LineBackers, Secondary };
inline constexpr int kGroupCount = 7;

// The adjustments recorded for one game: an injury value per group and side (0 no change,
// 1..M weaker by v percent, M+1..2M stronger by v-M percent) and the three weather codes.
struct GameAdjustments {
  double home[kGroupCount] = {};
  double visitor[kGroupCount] = {};
  std::string general = "00";        // "OF" or "DF"
  std::string special_teams = "00";  // "KO" or "RE"
  std::string field_goals = "00";    // "IN" or "DE"
};

// What the engine worked out for one team, for tests and the curious.
struct TeamFigures {
  double passing_percent = 100;
  double rushing_percent = 100;
  double passing_rate = 0;      // after the passing percentage
  double passing_points = 0;    // before the opponent's defence rank
  double rushing_rate = 0;      // after the rushing percentage
  double rushing_points = 0;    // before the opponent's defence rank
  double defended_passing_points = 0;  // after it
  double defended_rushing_points = 0;
  double field_goal_points = 0;
  double other_points = 0;
  double total = 0;             // the sum before rounding
  int16_t points = 0;           // rounded, weather applied, before the visitor's tenth
};

struct PredictionFigures {
  TeamFigures home;
  TeamFigures visitor;
  int16_t home_points = 0;     // final
  int16_t visitor_points = 0;  // final, after the visitor's tenth
};

// The arithmetic of a prediction. adjustments == nullptr is the plain mode. No result when a
// divisor statistic (games played, completions, rushing attempts) of either team is 0.
std::optional<PredictionFigures> ComputePrediction(const TeamStats& home, const TeamStats& visitor,
                                                   const GameAdjustments* adjustments);

// The two points, each in decimal with "0" in front of a single character, clamped to -9..99.
std::string PredictionText(int home_points, int visitor_points);

// mode "graph" is the adjusted mode, any other text the plain one; the codes are team-code field
// texts ("01".."30"); the week code is used only in the adjusted mode to find the game record.
// Returns the prediction text, or an empty text when there is no prediction (see above).
std::string PredictGame(const std::string& mode, const std::string& home_code,
                        const std::string& visitor_code, const std::string& week_code);

// A game to predict: the home and visiting team-code field texts.
struct GameTeams {
  std::string home;
  std::string visitor;
};
// The plain predictions of several games, each as PredictGame("comp", ...) gives it, with
// football.dat's names as given and teamstat.dbf opened once for all of them.
std::vector<std::string> PredictGames(const season::TeamList& names, std::span<const GameTeams> games);

// The home and visiting points of a non-empty prediction text, read as callers read them.
int PredictedHomePoints(const std::string& prediction);
int PredictedVisitorPoints(const std::string& prediction);

}  // namespace handicap
