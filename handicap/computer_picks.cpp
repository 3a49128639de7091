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
#include "storage/dbf_table.h"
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

// A game of the week as it came from schedule.dbf, and the picks made for it.
struct GameEntry {
  std::string home, visitor, favorite, spread, over_under;  // field texts, full width
  std::string ats_pick, ats_star;  // blank when no pick against the spread
  std::string total_pick, total_star;  // blank when no over/under pick
};

std::string OverUnderText(std::string text) {
  if (text.find('.') == std::string::npos && text.size() == 2) text += ".0";
  return text;
}

std::vector<GameEntry> ReadWeekGames(const std::string& week_code) {
  std::vector<GameEntry> games;
  DbfTable schedule = Open(season::kScheduleFile);
  for (int32_t n = 1; n <= schedule.RecordCount(); ++n) {
    schedule.GoToRecord(n);
    if (schedule.RecordNumber() != n) break;
    if (schedule.GetFieldByName("week") != week_code) continue;
    GameEntry game;
    game.home = schedule.GetFieldByName("home");
    game.visitor = schedule.GetFieldByName("visitor");
    game.favorite = schedule.GetFieldByName("favorite");
    game.spread = schedule.GetFieldByName("spread");
    game.over_under = OverUnderText(schedule.GetFieldByName("ov_un"));
    games.push_back(game);
  }
  schedule.Close();
  return games;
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
void PickAgainstSpread(GameEntry& game, const std::string& prediction, const season::TeamList& names,
                       int y) {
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
  const char rating = SpreadEdgeRating(std::fabs(d));
  game.ats_star = std::string(1, rating);
  DrawPick(kAtsLeft, kAtsRight, y, rating, " " + TeamName(names, game.ats_pick).substr(0, 6) + " ");
}

// On the over/under: the predicted total, a tenth up, against the line.
void PickOverUnder(GameEntry& game, const std::string& prediction, int y) {
  const double over_under = season::DecimalValue(game.over_under);
  if (over_under == 0) return;
  const int points = PredictedHomePoints(prediction) + PredictedVisitorPoints(prediction);
  const double total = points * kTotalFactor;
  const double d = over_under - total;
  game.total_pick = d < 0 ? season::kPickOver : season::kPickUnder;
  const char rating = TotalEdgeRating(std::fabs(d));
  game.total_star = std::string(1, rating);
  DrawPick(kTotalLeft, kTotalRight, y, rating, "  " + game.total_pick + "  ");
}

// The week's old records go first (marked, then packed away), then one new record per game.
void StorePicks(const std::string& week_code, const std::vector<GameEntry>& games) {
  DbfTable old_picks = Open(season::kCompPicksFile);
  for (int32_t n = 1; n <= old_picks.RecordCount(); ++n) {
    old_picks.GoToRecord(n);
    if (old_picks.RecordNumber() != n) break;
    if (old_picks.GetFieldByName("week") == week_code) old_picks.MarkDeleted();
  }
  old_picks.Pack();
  old_picks.Close();

  DbfTable picks = Open(season::kCompPicksFile);
  for (const GameEntry& game : games) {
    picks.BlankBuffer();
    picks.SetFieldByName("week", week_code);
    picks.SetFieldByName("home", game.home);
    picks.SetFieldByName("visitor", game.visitor);
    picks.SetFieldByName("favorite", game.favorite);
    picks.SetFieldByName("spread", game.spread);
    picks.SetFieldByName("ov_un", game.over_under);
    picks.SetFieldByName("pick_ats", game.ats_pick);
    picks.SetFieldByName("star_ats", game.ats_star);
    picks.SetFieldByName("pick_o_u", game.total_pick);
    picks.SetFieldByName("star_o_u", game.total_star);
    picks.AppendRecord();
  }
  picks.Close();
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
  std::vector<GameEntry> games = ReadWeekGames(week_code);
  if (games.empty()) {
    Refuse("There are no games entered for    week#:" + week_code + ". Press ENTER to continue");
    return;
  }
  const season::TeamList names = season::ReadTeamList();

  DrawFrame(week_code);
  int row = 0;
  for (GameEntry& game : games) {
    const int y = RowY(++row);
    Write(game.home == game.favorite ? 12 : 9, kHomeX, y, TeamName(names, game.home));
    Write(game.visitor == game.favorite ? 12 : 9, kVisitorX, y, TeamName(names, game.visitor));
    Write(7, kSpreadX, y, game.spread);
    Write(7, kOverUnderX, y, game.over_under);
    const std::string prediction = PredictGame("comp", game.home, game.visitor, week_code);
    if (prediction.empty()) {
      Write(7, kAtsLeft, y + 1, " NO STATS");
      continue;
    }
    PickAgainstSpread(game, prediction, names, y);
    PickOverUnder(game, prediction, y);
  }

  StorePicks(week_code, games);

  Write(7, 0, kDoneY, "***************** DONE ******************");
  ui::MouseShow();
  ui::WaitForClick();
  ui::MouseHide();
  gfx::clearviewport();
}

}  // namespace handicap
