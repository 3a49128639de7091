#include "entry/game_list.h"

#include "platform/gfx.h"
#include "season/game_line.h"
#include "season/records.h"
#include "ui/box_texts.h"
#include "ui/toolkit.h"

namespace entry {
namespace {

using screens::GameLines;
using screens::kHomeScoreAt;
using screens::kSpreadAt;
using screens::kTotalAt;
using screens::kVisitorScoreAt;

// The list of the week's games until EXIT, each chosen game handed to the editor.
void EditWeek(const std::string& week_code, screens::GameListKind kind, void (*edit)(GameLines&, int)) {
  std::optional<screens::GameList> list = screens::OpenGameList(week_code, kind);
  if (!list) return;
  while (const std::optional<int> row = screens::ChooseGame(*list)) edit(list->lines, *row);
}

}  // namespace

void EnterSpreads(const std::string& week_code) { EditWeek(week_code, screens::GameListKind::Spreads, EditSpread); }
void EnterScores(const std::string& week_code) { EditWeek(week_code, screens::GameListKind::Scores, EditScores); }

void EditSpread(GameLines& lines, int row) {
  if (row < 1 || row > static_cast<int>(lines.size())) return;
  std::string& line = lines[row - 1];
  gfx::clearviewport();
  const std::string home = season::GameLineHome(line);
  const std::string visitor = season::GameLineVisitor(line);

  static constexpr ui::TextAt kQuestion[] = {
      {.x = 206, .y = 110, .text = "Use mouse to select favorite"}};
  ui::DrawChoiceBox(kFavouriteBox, kQuestion, {home, visitor});
  const bool home_favoured = ui::WaitForChoice(kFavouriteBox) == ui::Choice::First;
  gfx::clearviewport();

  // Enter keeps a spread or total exactly as it is stored.
  const std::string current_spread = season::GameLineSlice(line, kSpreadAt, 4);
  const std::string current_total = season::GameLineSlice(line, kTotalAt, 4);
  const std::string spread = ui::AskUntilValid(
      "ENTER SPREAD", ui::texts::kSpreadPrompt, current_spread, current_spread, season::StoredSpread,
      ui::texts::kSpreadRefusal);
  const std::string total = ui::AskUntilValid(
      "ENTER OV / UN", ui::texts::kTotalPrompt, current_total, current_total, season::StoredSpread,
      ui::texts::kSpreadRefusal);

  // A game whose record has gone is neither stored nor shown as changed.
  std::optional<season::Game> game = season::ReadGame(season::GameLineRecord(line));
  if (!game) return;
  game->favorite = home_favoured ? game->home : game->visitor;
  game->spread = spread;
  game->over_under = total;
  if (season::RewriteGame(*game)) line = line.substr(0, season::kGameLineFixed) + screens::SpreadLineTail(*game);
}

void EditScores(GameLines& lines, int row) {
  if (row < 1 || row > static_cast<int>(lines.size())) return;
  std::string& line = lines[row - 1];
  gfx::clearviewport();
  const std::string home = season::GameLineHome(line);
  const std::string visitor = season::GameLineVisitor(line);
  // Enter keeps the score, brought to two digits like a typed one (" 7" is stored as "07"); a
  // current value that is no score at all is written back as it is.
  auto kept = [](const std::string& current) { return season::StoredScore(current).value_or(current); };
  const std::string current_home = season::GameLineSlice(line, kHomeScoreAt, 2);
  const std::string current_visitor = season::GameLineSlice(line, kVisitorScoreAt, 2);
  const std::string home_score =
      ui::AskUntilValid("Score for: " + home, ui::texts::kScorePrompt, current_home,
                        kept(current_home), season::StoredScore, ui::texts::kScoreRefusal);
  const std::string visitor_score =
      ui::AskUntilValid("Score for: " + visitor, ui::texts::kScorePrompt, current_visitor,
                        kept(current_visitor), season::StoredScore, ui::texts::kScoreRefusal);

  // A game whose record has gone is neither stored nor shown as changed.
  std::optional<season::Game> game = season::ReadGame(season::GameLineRecord(line));
  if (!game) return;
  game->home_score = home_score;
  game->visitor_score = visitor_score;
  if (season::RewriteGame(*game)) line = line.substr(0, season::kGameLineFixed) + screens::ScoreLineTail(*game);
}

}  // namespace entry
