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
#include "season/codes.h"
#include "season/records.h"
#include "ui/toolkit.h"

namespace handicap {
namespace {

// One rating step: the edge a pick must exceed in each column, its rating and its colour. The
// legend buttons are drawn from the same rows, so a colour and its legend cannot disagree.
struct RatingStep {
  double spread_edge_above;
  double total_edge_above;
  char rating;
  int colour;
  const char* legend;
  int16_t legend_left, legend_right, legend_title_x;
};
constexpr RatingStep kRatingSteps[] = {
    {15, 15, '4', 12, "4* PICK", 514, 639, 554},
    {12, 12, '3', 14, "3* PICK", 386, 513, 426},
    {9, 9, '2', 10, "2* PICK", 256, 385, 296},
    {6, 7, '1', 13, "1* PICK", 128, 257, 168},
    {4, 4, '0', 9, "PICK", 0, 127, 40},
};
constexpr char kTooClose = '5';
constexpr int16_t kLegendTop = 20, kLegendBottom = 36, kLegendTitleY = 21;

// Where things go, in viewport coordinates.
constexpr int kHomeX = 0, kVisitorX = 176, kSpreadX = 352, kOverUnderX = 408;
constexpr int16_t kAtsLeft = 480, kAtsRight = 536, kTotalLeft = 560, kTotalRight = 616;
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
  season::Pick pick;
  pick.week = game.week;
  pick.home = game.home;
  pick.visitor = game.visitor;
  pick.favorite = game.favorite;
  pick.spread = game.spread;
  pick.over_under = OverUnderText(game.over_under);
  return pick;
}

const std::string& TeamName(const season::TeamList& names, const std::string& code_text) {
  static const std::string kNone;
  const int code = season::WholeValue(code_text);
  return season::IsTeamCode(code) ? names[code] : kNone;
}

void SetTextStyle() {
  gfx::settextstyle(gfx::SMALL_FONT, gfx::HORIZ_DIR, 1);
  gfx::setusercharsize(7, 6, 5, 3);
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
}

void Write(int colour, int x, int y, const std::string& text) {
  gfx::setcolor(colour);
  gfx::outtextxy(x, y, text);
}

void DrawFrame(const std::string& week_code) {
  gfx::clearviewport();
  SetTextStyle();
  Write(11, 0, 0,
        "Picks for WEEK " + week_code + " - Favorites in RED ---- " +
            "Press either MOUSE button when done !!");
  // Left to right, from the plain pick up: the buttons overlap by a pixel or two, so the order
  // decides which edge shows.
  for (auto step = std::rbegin(kRatingSteps); step != std::rend(kRatingSteps); ++step) {
    const auto colour = static_cast<int16_t>(step->colour);
    ui::DrawButton(step->legend_left, kLegendTop, step->legend_right, kLegendBottom, colour, colour);
    Write(0, step->legend_title_x, kLegendTitleY, step->legend);
  }
  Write(11, kHomeX, kHeadingY, "HOME TEAM");
  Write(11, kVisitorX, kHeadingY, "VISITING TEAM");
  Write(7, kSpreadX, kHeadingY, "SPREAD");
  Write(7, kOverUnderX, kHeadingY, "OV_UN");
  Write(14, kAtsLeft, kHeadingY, "ATS");
  Write(14, kTotalLeft, kHeadingY, "O/U");
  Write(14, kAtsLeft, kPicksHeadingY, "COMPUTER PICKS");
}

void DrawPick(int16_t left, int16_t right, int y, char rating, const std::string& text) {
  const auto colour = static_cast<int16_t>(RatingColour(rating));
  const auto top = static_cast<int16_t>(y);
  ui::DrawButton(left, top, right, static_cast<int16_t>(y + 16), colour, colour);
  Write(0, left, y + 1, text);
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

void Refuse(const std::string& message) {
  ui::MessageBox("ERROR", message, "warning.001");
  gfx::clearviewport();
  ui::SetDefaultPalette();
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

int RatingColour(char rating) {
  for (const RatingStep& step : kRatingSteps) {
    if (step.rating == rating) return step.colour;
  }
  return 0;
}

void MakeComputerPicks(const std::string& week_code) {
  if (!week_code.empty() && week_code[0] == 'P') {
    Refuse("Computer will not make Pre-Season picks. Press ENTER to continue.");
    return;
  }
  const std::vector<season::Game> games = season::ReadWeekGames(week_code);
  if (games.empty()) {
    Refuse("There are no games entered for    week#:" + week_code + ". Press ENTER to continue");
    return;
  }
  const season::TeamList names = season::ReadTeamList();

  DrawFrame(week_code);
  std::vector<season::Pick> picks;
  int row = 0;
  for (const season::Game& game : games) {
    const int y = RowY(++row);
    season::Pick pick = UnpickedGame(game);
    Write(pick.home == pick.favorite ? 12 : 9, kHomeX, y, TeamName(names, pick.home));
    Write(pick.visitor == pick.favorite ? 12 : 9, kVisitorX, y, TeamName(names, pick.visitor));
    Write(7, kSpreadX, y, pick.spread);
    Write(7, kOverUnderX, y, pick.over_under);
    const std::string prediction = PredictGame("comp", pick.home, pick.visitor, week_code);
    if (prediction.empty()) {
      Write(7, kAtsLeft, y + 1, " NO STATS");
    } else {
      pick = DecidePicks(pick, prediction);
      if (!pick.ats_star.empty())
        DrawPick(kAtsLeft, kAtsRight, y, pick.ats_star[0],
                 " " + TeamName(names, pick.ats_pick).substr(0, 6) + " ");
      if (!pick.total_star.empty())
        DrawPick(kTotalLeft, kTotalRight, y, pick.total_star[0], "  " + pick.total_pick + "  ");
    }
    picks.push_back(pick);
  }

  season::ReplaceWeekPicks(season::kCompPicksFile, week_code, picks);

  Write(7, 0, kDoneY, "***************** DONE ******************");
  ui::MouseShow();
  ui::WaitForClick();
  ui::MouseHide();
  gfx::clearviewport();
}

}  // namespace handicap
