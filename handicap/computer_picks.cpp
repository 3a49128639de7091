// MakeComputerPicks: collects the week's games from schedule.dbf, predicts each one, draws the
// week's rows with their picks and replaces the week's records in comp_pks.dbf.
#include "handicap/computer_picks.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "handicap/predict_game.h"
#include "platform/gfx.h"
#include "screens/rating_colour.h"
#include "season/codes.h"
#include "season/records.h"
#include "ui/box_texts.h"
#include "ui/button.h"
#include "ui/screen_kit.h"
#include "ui/toolkit.h"

namespace handicap {
namespace {

// One rating step: the edge a pick must exceed in each column, and its rating. The legend buttons
// are drawn from the same rows, in the rating's colour, so a pick and its legend cannot disagree.
struct RatingStep {
  double spread_edge_above;
  double total_edge_above;
  char rating;
  int legend_left, legend_right;
  ui::Label legend;
};
constexpr int kLegendTop = 20, kLegendBottom = 36;
constexpr RatingStep kRatingSteps[] = {
    {.spread_edge_above = 15, .total_edge_above = 15, .rating = '4',
     .legend_left = 514, .legend_right = 639, .legend = {.x = 554, .y = 21, .text = "4* PICK"}},
    {.spread_edge_above = 12, .total_edge_above = 12, .rating = '3',
     .legend_left = 386, .legend_right = 513, .legend = {.x = 426, .y = 21, .text = "3* PICK"}},
    {.spread_edge_above = 9, .total_edge_above = 9, .rating = '2',
     .legend_left = 256, .legend_right = 385, .legend = {.x = 296, .y = 21, .text = "2* PICK"}},
    {.spread_edge_above = 6, .total_edge_above = 7, .rating = '1',
     .legend_left = 128, .legend_right = 257, .legend = {.x = 168, .y = 21, .text = "1* PICK"}},
    {.spread_edge_above = 4, .total_edge_above = 4, .rating = '0',
     .legend_left = 0, .legend_right = 127, .legend = {.x = 40, .y = 21, .text = "PICK"}},
};
constexpr char kTooClose = '5';

// Where things go, in viewport coordinates.
constexpr int kHomeX = 0, kVisitorX = 176, kSpreadX = 352, kOverUnderX = 408;
constexpr int kAtsLeft = 480, kAtsRight = 536, kTotalLeft = 560, kTotalRight = 616;
constexpr int kHeadingY = 96, kPicksHeadingY = 80, kDoneY = 420;
constexpr int RowY(int game) { return 112 + 16 * game; }  // game counts from 1

constexpr double kNoSpread = 255;  // a spread of 255 is off the board: no pick against it
constexpr double kTotalFactor = 1.1;

std::string OverUnderText(std::string text) {
  if (text.find('.') == std::string::npos && text.size() == 2) text += ".0";
  return text;
}

// A game of the week as comp_pks.dbf will hold it, its picks still blank.
season::Pick UnpickedGame(const season::Game& game) {
  season::Pick pick = season::PickOfGame(game);
  pick.over_under = OverUnderText(game.over_under);
  return pick;
}

std::string TeamName(const season::TeamList& names, const std::string& code_text) {
  return season::TeamNameOf(names, code_text).value_or("");
}

// Favourites are written in red, the other team in blue.
int FavouriteColour(const season::Pick& game, const std::string& team) {
  return team == game.favorite ? gfx::LIGHTRED : gfx::LIGHTBLUE;
}

void DrawFrame(const std::string& week_code) {
  gfx::clearviewport();
  ui::SetTextStyle(ui::TextStyle::Screen);
  ui::WritePrompt(gfx::LIGHTCYAN, {"Picks for WEEK " + week_code + " - Favorites in RED ---- " +
                                   "Press either MOUSE button when done !!"});
  // Left to right, from the plain pick up: the buttons overlap by a pixel or two, so the order
  // decides which edge shows.
  for (auto step = std::rbegin(kRatingSteps); step != std::rend(kRatingSteps); ++step) {
    const int colour = screens::RatingColour(std::string_view(&step->rating, 1));
    ui::Draw(ui::Box{.drawn = {.left = step->legend_left, .top = kLegendTop,
                               .right = step->legend_right, .bottom = kLegendBottom},
                     .label = step->legend,
                     .fill = colour,
                     .edge = colour});
  }
  ui::WriteText(gfx::LIGHTCYAN, kHomeX, kHeadingY, "HOME TEAM");
  ui::WriteText(gfx::LIGHTCYAN, kVisitorX, kHeadingY, "VISITING TEAM");
  ui::WriteText(gfx::LIGHTGRAY, kSpreadX, kHeadingY, "SPREAD");
  ui::WriteText(gfx::LIGHTGRAY, kOverUnderX, kHeadingY, "OV_UN");
  ui::WriteText(gfx::YELLOW, kAtsLeft, kHeadingY, "ATS");
  ui::WriteText(gfx::YELLOW, kTotalLeft, kHeadingY, "O/U");
  ui::WriteText(gfx::YELLOW, kAtsLeft, kPicksHeadingY, "COMPUTER PICKS");
}

// A pick's box in its rating's colour, the pick on it.
void DrawPick(int left, int right, int y, const std::string& star, const std::string& text) {
  const int colour = screens::RatingColour(star);
  ui::Draw(ui::Box{.drawn = {.left = left, .top = y, .right = right, .bottom = y + 16},
                   .label = {.x = left, .y = y + 1},
                   .fill = colour,
                   .edge = colour},
           text);
}

// Against the spread: the favourite's predicted margin against the spread decides the side.
void PickAgainstSpread(season::Pick& game, const std::string& prediction) {
  const double spread = season::DecimalValue(game.spread);
  if (spread == kNoSpread) return;
  int favourite_points = 0, underdog_points = 0;
  std::string favourite_pick, underdog_pick;
  if (game.favorite == game.home) {
    favourite_points = PredictedHomePoints(prediction);
    underdog_points = PredictedVisitorPoints(prediction);
    favourite_pick = game.home;
    underdog_pick = game.visitor;
  } else if (game.favorite == game.visitor) {
    favourite_points = PredictedVisitorPoints(prediction);
    underdog_points = PredictedHomePoints(prediction);
    favourite_pick = game.visitor;
    underdog_pick = game.home;
  } else {
    return;  // no favourite, no underdog
  }
  const int margin = favourite_points - underdog_points;
  const double d = (spread - margin) * -1;
  game.ats_pick = d < 0 ? underdog_pick : favourite_pick;
  game.ats_star = std::string(1, SpreadEdgeRating(std::fabs(d)));
}

// On the over/under: the predicted total, a tenth up, against the line.
void PickOverUnder(season::Pick& game, const std::string& prediction) {
  const double over_under = season::DecimalValue(game.over_under);
  if (over_under == 0) return;
  const int points = PredictedHomePoints(prediction) + PredictedVisitorPoints(prediction);
  const double total = points * kTotalFactor;
  const double d = over_under - total;
  game.total_pick = d < 0 ? season::kPickOver : season::kPickUnder;
  game.total_star = std::string(1, TotalEdgeRating(std::fabs(d)));
}

}  // namespace

char SpreadEdgeRating(double edge) {
  for (const RatingStep& step : kRatingSteps) {
    if (edge > step.spread_edge_above) return step.rating;
  }
  return kTooClose;
}

char TotalEdgeRating(double edge) {
  for (const RatingStep& step : kRatingSteps) {
    if (edge > step.total_edge_above) return step.rating;
  }
  return kTooClose;
}

season::Pick DecidePicks(season::Pick game, const std::string& prediction) {
  PickAgainstSpread(game, prediction);
  PickOverUnder(game, prediction);
  return game;
}

void MakeComputerPicks(const std::string& week_code) {
  if (!week_code.empty() && week_code[0] == 'P') {
    ui::ShowError(ui::texts::kNoPreSeasonPicks);
    return;
  }
  const std::vector<season::Game> games = season::ReadWeekGames(week_code);
  if (games.empty()) {
    ui::ShowError(ui::texts::NoGamesEntered(week_code));
    return;
  }
  const season::TeamList names = season::ReadTeamList();

  std::vector<GameTeams> teams;
  for (const season::Game& game : games) {
    const season::Pick pick = UnpickedGame(game);
    teams.push_back({pick.home, pick.visitor});
  }
  const std::vector<std::string> predictions = PredictGames(names, teams);

  DrawFrame(week_code);
  std::vector<season::Pick> picks;
  int row = 0;
  for (const season::Game& game : games) {
    const std::string& prediction = predictions[static_cast<size_t>(row)];
    const int y = RowY(++row);
    season::Pick pick = UnpickedGame(game);
    ui::WriteText(FavouriteColour(pick, pick.home), kHomeX, y, TeamName(names, pick.home));
    ui::WriteText(FavouriteColour(pick, pick.visitor), kVisitorX, y, TeamName(names, pick.visitor));
    ui::WriteText(gfx::LIGHTGRAY, kSpreadX, y, pick.spread);
    ui::WriteText(gfx::LIGHTGRAY, kOverUnderX, y, pick.over_under);
    if (prediction.empty()) {
      ui::WriteText(gfx::LIGHTGRAY, kAtsLeft, y + 1, " NO STATS");
    } else {
      pick = DecidePicks(pick, prediction);
      if (!pick.ats_star.empty())
        DrawPick(kAtsLeft, kAtsRight, y, pick.ats_star,
                 " " + TeamName(names, pick.ats_pick).substr(0, 6) + " ");
      if (!pick.total_star.empty())
        DrawPick(kTotalLeft, kTotalRight, y, pick.total_star, "  " + pick.total_pick + "  ");
    }
    picks.push_back(pick);
  }

  if (!season::ReplaceWeekPicks(season::kCompPicksFile, week_code, picks)) {
    ui::ShowError(ui::texts::kComputerPicksNotSaved);
    return;
  }

  ui::WriteText(gfx::LIGHTGRAY, 0, kDoneY, "***************** DONE ******************");
  ui::WaitForScreenClick();
  gfx::clearviewport();
}

}  // namespace handicap
