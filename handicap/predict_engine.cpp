// The arithmetic of a prediction, kept apart from the files so that it can be followed step by
// step. The order of every operation is fixed (multiply first or divide first, the order of the
// sums) because it decides the last bits of the reals and so, at a half, the rounding.
#include <algorithm>
#include <cmath>
#include <limits>

#include "handicap/predict_game.h"
#include "season/codes.h"
#include "season/tables.h"

namespace handicap {
namespace {

constexpr int32_t kInt16Min = std::numeric_limits<int16_t>::min();
constexpr int32_t kInt16Max = std::numeric_limits<int16_t>::max();

int16_t Saturate16(int64_t value) {
  return static_cast<int16_t>(std::clamp<int64_t>(value, kInt16Min, kInt16Max));
}
int16_t Times16(int32_t a, int32_t b) { return Saturate16(int64_t{a} * b); }
int16_t Plus16(int32_t a, int32_t b) { return Saturate16(int64_t{a} + b); }
// A whole number taking part in real arithmetic.
double Real(int32_t value) { return static_cast<double>(value); }

// Round half away from zero into a 16-bit whole number.
int16_t Round16(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);
  if (rounded <= kInt16Min) return static_cast<int16_t>(kInt16Min);
  if (rounded >= kInt16Max) return static_cast<int16_t>(kInt16Max);
  return static_cast<int16_t>(rounded);
}

// What each position group moves: passing and/or rushing, of its own team or of the opponent.
// In the order of the season module's injury groups, which also gives each group's largest step.
struct GroupRule {
  Group group;
  bool passing;
  bool rushing;
  bool own_team;
};
constexpr GroupRule kGroupRules[kGroupCount] = {
    {Group::Quarterback, true, false, true},
    {Group::RunningBacks, false, true, true},
    {Group::Receivers, true, false, true},
    {Group::OffensiveLine, true, true, true},
    {Group::DefensiveLine, true, true, false},
    {Group::LineBackers, true, true, false},
    {Group::Secondary, true, false, false},
};
static_assert(season::kInjuryGroups.size() == kGroupCount);

// One injury value v on the percentages: 1..M weakens the group by v, M+1..2M strengthens it by
// v-M. A weaker own group lowers the own percentage; a weaker defensive group raises the other's.
void ApplyInjury(double v, const GroupRule& rule, double& own, double& other) {
  const double m = season::kInjuryGroups[static_cast<size_t>(rule.group)].max_steps;
  double& target = rule.own_team ? own : other;
  const double sign = rule.own_team ? 1.0 : -1.0;
  if (v < m + 1) target = target - sign * v;
  if (v > m) target = target + sign * (v - m);
}

void ApplyInjuries(const GameAdjustments& adjustments, bool passing, double& home_percent,
                   double& visitor_percent) {
  for (const GroupRule& rule : kGroupRules) {
    if (passing ? !rule.passing : !rule.rushing) continue;
    const int index = static_cast<int>(rule.group);
    ApplyInjury(adjustments.home[index], rule, home_percent, visitor_percent);
    ApplyInjury(adjustments.visitor[index], rule, visitor_percent, home_percent);
  }
}

double PassingRate(const TeamStats& s) {
  const double completions_per_game = Real(s.completions) / s.games_played;
  const double yards_per_completion = Real(s.passing_yards) / s.completions;
  const double interceptions_per_game = Real(s.interceptions) / s.games_played;
  return (completions_per_game - interceptions_per_game) * yards_per_completion;
}

double RushingRate(const TeamStats& s) {
  const double attempts_per_game = Real(s.rush_attempts) / s.games_played;
  const double yards_per_attempt = Real(s.rushing_yards) / s.rush_attempts;
  const double fumbles_per_game = Real(s.fumbles) / s.games_played;
  return (attempts_per_game - fumbles_per_game) * yards_per_attempt;
}

// Rate expressed in touchdowns at 7 points; a touchdown count of 0 counts as 1. No yards at all
// gives 0 points rather than 0/0.
double TouchdownPoints(double rate, int16_t yards, int16_t touchdowns) {
  const double yards_per_touchdown = Real(yards) / (touchdowns == 0 ? 1 : touchdowns);
  if (yards_per_touchdown == 0) return 0;
  return rate / yards_per_touchdown * 7;
}

double OtherPoints(const TeamStats& s) {
  double rest = s.points_made - Real(Times16(7, s.passing_tds)) - Real(Times16(7, s.rushing_tds)) -
                Real(Times16(3, s.field_goals));
  if (rest < 0) rest = 0;
  return rest / s.games_played;
}

// An opponent's defence rank of 1..5 takes (6-R)*6 percent off, 10 and above adds (R-9)*6.
double ScaledByRank(double points, int16_t rank) {
  if (rank < 6) {
    const int16_t d = Times16(Plus16(6, -rank), 6);
    const double t = points * (Real(d) / 100);
    points = points - t;
  }
  if (rank > 9) {
    const int16_t d = Times16(Plus16(rank, -9), 6);
    const double t = points * (Real(d) / 100);
    points = points + t;
  }
  return points;
}

int16_t Weather(int16_t points, const GameAdjustments& a) {
  if (a.general == "OF") points = Plus16(points, 3);
  else if (a.general == "DF") points = Plus16(points, -3);
  if (a.special_teams == "KO") points = Plus16(points, -2);
  else if (a.special_teams == "RE") points = Plus16(points, 2);
  if (a.field_goals == "IN") points = Plus16(points, 3);
  else if (a.field_goals == "DE") points = Plus16(points, -3);
  return points;
}

bool HasDivisors(const TeamStats& s) {
  return s.games_played != 0 && s.completions != 0 && s.rush_attempts != 0;
}

}  // namespace

std::optional<PredictionFigures> ComputePrediction(const TeamStats& home, const TeamStats& visitor,
                                                   const GameAdjustments* adjustments) {
  if (!HasDivisors(home) || !HasDivisors(visitor)) return std::nullopt;
  PredictionFigures f;
  TeamFigures& h = f.home;
  TeamFigures& v = f.visitor;

  h.passing_rate = PassingRate(home);
  v.passing_rate = PassingRate(visitor);
  if (adjustments) {
    ApplyInjuries(*adjustments, true, h.passing_percent, v.passing_percent);
    h.passing_rate = h.passing_rate * h.passing_percent / 100;
    v.passing_rate = v.passing_rate * v.passing_percent / 100;
  }
  h.passing_points = TouchdownPoints(h.passing_rate, home.passing_yards, home.passing_tds);
  v.passing_points = TouchdownPoints(v.passing_rate, visitor.passing_yards, visitor.passing_tds);

  h.rushing_rate = RushingRate(home);
  v.rushing_rate = RushingRate(visitor);
  if (adjustments) {
    ApplyInjuries(*adjustments, false, h.rushing_percent, v.rushing_percent);
    h.rushing_rate = h.rushing_rate * h.rushing_percent / 100;
    v.rushing_rate = v.rushing_rate * v.rushing_percent / 100;
  }
  h.rushing_points = TouchdownPoints(h.rushing_rate, home.rushing_yards, home.rushing_tds);
  v.rushing_points = TouchdownPoints(v.rushing_rate, visitor.rushing_yards, visitor.rushing_tds);

  h.field_goal_points = Real(home.field_goals) / home.games_played * 3;
  v.field_goal_points = Real(visitor.field_goals) / visitor.games_played * 3;
  h.other_points = OtherPoints(home);
  v.other_points = OtherPoints(visitor);

  // Each side's passing and rushing meet the other side's defence; home first.
  h.defended_rushing_points = ScaledByRank(h.rushing_points, visitor.run_defence_rank);
  h.defended_passing_points = ScaledByRank(h.passing_points, visitor.pass_defence_rank);
  v.defended_rushing_points = ScaledByRank(v.rushing_points, home.run_defence_rank);
  v.defended_passing_points = ScaledByRank(v.passing_points, home.pass_defence_rank);

  for (TeamFigures* t : {&h, &v}) {
    t->total = ((t->other_points + t->defended_passing_points) + t->defended_rushing_points) +
               t->field_goal_points;
    t->points = Round16(t->total);
    if (adjustments) t->points = Weather(t->points, *adjustments);
  }

  f.home_points = h.points;
  f.visitor_points = Round16(Real(Times16(v.points, 9)) / 10);
  return f;
}

std::string PredictionText(int home_points, int visitor_points) {
  auto two = [](int points) {
    std::string text = std::to_string(std::clamp(points, -9, 99));
    return text.size() == 1 ? "0" + text : text;
  };
  return two(home_points) + two(visitor_points);
}

}  // namespace handicap
