#include "entry/game_list.h"

#include <cmath>

#include "platform/gfx.h"
#include "ui/box_texts.h"
#include "ui/button.h"
#include "ui/screen_kit.h"
#include "ui/toolkit.h"

namespace entry {
namespace {

constexpr const char* kExitWhenDone = "EXIT when done..";
constexpr const char* kEditPrompt = "Use the mouse to select the game to edit or Click on ";

// Spread line: favourite (46-47), spread (48-51), total (52-55), counted from 1.
constexpr size_t kFavoriteAt = season::kGameLineFixed, kSpreadAt = kFavoriteAt + 2, kTotalAt = kSpreadAt + 4;
// Score line: home score (46-47), visitor score (48-49).
constexpr size_t kHomeScoreAt = season::kGameLineFixed, kVisitorScoreAt = kHomeScoreAt + 2;

// The favourite's name from the character after its last blank (the whole name without one).
std::string FavouriteName(const std::string& code_text, const season::TeamList& names) {
  const int code = season::WholeValue(code_text);
  if (!season::LeagueOf(names).IsTeamCode(code)) return {};
  std::string name = season::ShortName(names[code]);
  if (!name.empty() && name.front() == ' ') name.erase(0, 1);
  return name;
}

// Row i's button, its label 2 below its top.
ui::Box GameButton(int row) {
  const int top = GameRowY(row);
  return {.drawn = {.left = kGameButtonX1, .top = top, .right = kGameButtonX2, .bottom = top + 20},
          .label = {.x = kGameButtonLabelX, .y = top + 2}};
}

void DrawList(const GameLines& lines, const GameListVariant& variant,
              const season::TeamList& names) {
  ui::SetTextStyle(ui::TextStyle::kScreen);
  ui::WritePrompt(gfx::CYAN, {std::string(variant.prompt) + kExitWhenDone});
  ui::WriteText(gfx::LIGHTCYAN, 56, 24, "Games entered for this week");
  for (const ExtraColumn& column : variant.columns)
    ui::WriteText(gfx::LIGHTCYAN, column.x, 24, column.heading);
  for (size_t index = 0; index < lines.size(); ++index) {
    const int row = static_cast<int>(index) + 1;
    const std::string& line = lines[index];
    const int y = GameRowY(row);
    ui::WriteText(gfx::YELLOW, 0, y, season::GameLineHome(line));
    ui::WriteText(gfx::LIGHTGRAY, 168, y, " vs ");
    ui::WriteText(gfx::YELLOW, 200, y, season::GameLineVisitor(line));
    ui::Draw(GameButton(row), variant.button_label);
    for (const ExtraColumn& column : variant.columns)
      ui::WriteText(gfx::YELLOW, column.x, y,
                    column.favourite_name
                        ? FavouriteName(season::GameLineSlice(line, column.at, column.length), names)
                        : season::GameLineSlice(line, column.at, column.length));
  }
  ui::Draw(kListExit);
}

std::string SpreadLineTail(const season::Game& game) {
  return game.favorite + game.spread + game.over_under;
}
std::string ScoreLineTail(const season::Game& game) { return game.home_score + game.visitor_score; }
std::string NoLineTail(const season::Game&) { return {}; }

}  // namespace

const GameListVariant& VariantOf(GameListKind kind) {
  static const GameListVariant kSpreads{
      .line_tail = SpreadLineTail,
      .columns = {{.x = 420, .heading = "Favorite", .at = kFavoriteAt, .length = 2,
                   .favourite_name = true},
                  {.x = 510, .heading = "Spread", .at = kSpreadAt, .length = 4,
                   .favourite_name = false},
                  {.x = 580, .heading = "Ov / Un", .at = kTotalAt, .length = 4,
                   .favourite_name = false}},
      .button_label = "ENTER",
      .prompt = kEditPrompt,
      .no_games = ui::texts::NoGamesEnteredInList,
      .editor = EditSpread};
  static const GameListVariant kScores{
      .line_tail = ScoreLineTail,
      .columns = {{.x = 420, .heading = "Home", .at = kHomeScoreAt, .length = 2,
                   .favourite_name = false},
                  {.x = 510, .heading = "Visitor", .at = kVisitorScoreAt, .length = 2,
                   .favourite_name = false}},
      .button_label = "ENTER",
      .prompt = kEditPrompt,
      .no_games = ui::texts::NoGamesEnteredInList,
      .editor = EditScores};
  static const GameListVariant kAdjustments{
      .line_tail = NoLineTail,
      .columns = {},
      .button_label = "ADJUST",
      .prompt = "Use the mouse to select the game to adjust or Click on ",
      .no_games = ui::texts::NoGamesForWeek,
      .editor = {}};
  switch (kind) {
    case GameListKind::kSpreads: return kSpreads;
    case GameListKind::kScores: return kScores;
    case GameListKind::kAdjustments: break;
  }
  return kAdjustments;
}

std::optional<int> GameButtonAt(int x, int y, const ui::Rows& rows) {
  if (x < kGameButtonX1 || x > kGameButtonX2) return std::nullopt;
  return rows.At(y);
}

GameLines ReadGameLines(const std::string& week_code, const GameListVariant& variant,
                        const season::TeamList& names) {
  GameLines lines;
  const size_t most = static_cast<size_t>(season::LeagueOf(names).MaxWeekGames());
  for (const season::Game& game : season::ReadWeekGames(week_code)) {
    if (game.record > season::kMaxLineRecord || lines.size() == most) break;
    lines.push_back(season::GameLineStart(game, names) + variant.line_tail(game));
  }
  return lines;
}

void GameList(const std::string& week_code, GameListKind kind, const GameEditor& editor) {
  const GameListVariant& variant = VariantOf(kind);
  const GameEditor& edit = editor ? editor : variant.editor;
  const season::TeamList names = season::ReadTeamList();
  const ui::Rows rows = GameRowsOf(season::LeagueOf(names));
  GameLines lines = ReadGameLines(week_code, variant, names);
  if (lines.empty()) {
    ui::ShowError(variant.no_games(week_code));
    return;
  }
  for (;;) {
    DrawList(lines, variant, names);
    for (bool edited = false; !edited;) {
      const platform::MouseReading click = ui::WaitForScreenClick();
      if (ui::Hits(kListExit, click.x, click.y)) return;
      const std::optional<int> row = GameButtonAt(click.x, click.y, rows);
      if (!row || *row > static_cast<int>(lines.size()) || !edit) continue;
      edit(lines, *row);
      edited = true;
    }
  }
}

void EnterSpreads(const std::string& week_code) { GameList(week_code, GameListKind::kSpreads); }
void EnterScores(const std::string& week_code) { GameList(week_code, GameListKind::kScores); }

void EditSpread(GameLines& lines, int row) {
  if (row < 1 || row > static_cast<int>(lines.size())) return;
  std::string& line = lines[row - 1];
  gfx::clearviewport();
  const std::string home = season::GameLineHome(line);
  const std::string visitor = season::GameLineVisitor(line);

  static constexpr ui::TextAt kQuestion[] = {
      {.x = 206, .y = 110, .text = "Use mouse to select favorite"}};
  ui::DrawChoiceBox(kFavouriteBox, kQuestion, {home, visitor});
  const bool home_favoured = ui::WaitForChoice(kFavouriteBox) == ui::Choice::kFirst;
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
  if (season::RewriteGame(*game)) line = line.substr(0, season::kGameLineFixed) + SpreadLineTail(*game);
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
  if (season::RewriteGame(*game)) line = line.substr(0, season::kGameLineFixed) + ScoreLineTail(*game);
}

}  // namespace entry
