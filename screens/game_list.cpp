/*
 * Shows one week's games as rows with buttons and answers which row was clicked. The kinds of list
 * share the reading, drawing and click code; what differs sits in the table VariantOf returns.
 * OpenGameList comes first: it reads the team names, builds a text line for each game and clears
 * the viewport, then ChooseGame draws the lines and waits. Drawing cuts its columns back out of
 * those lines, so the tail functions and column offsets must agree.
 */
#include "screens/game_list.h"

#include "platform/gfx.h"
#include "ui/box_texts.h"
#include "ui/toolkit.h"

namespace screens {
namespace {

constexpr int kButtonLabelDown = 2;

// The favourite's name from the character after its last blank (the whole name without one).
std::string FavouriteName(const std::string& code_text, const season::TeamList& names) {
  const std::optional<std::string> team = season::TeamNameOf(names, code_text);
  if (!team) return {};
  std::string name = season::ShortName(*team);
  // Drops one leading blank so the name starts at the column's x; the empty test must come first,
  // as front() on an empty string is undefined.
  if (!name.empty() && name.front() == ' ') name.erase(0, 1);
  return name;
}

ui::Box GameButton(int row, const GameListVariant& variant) {
  const int top = GameRowY(row);
  return {.drawn = {.left = kGameButtonX1, .top = top, .right = kGameButtonX2, .bottom = top + 20},
          .label = {.x = variant.button_label_x, .y = top + kButtonLabelDown, .text = variant.button_label}};
}

void DrawList(const GameList& list) {
  const GameListVariant& variant = VariantOf(list.kind);
  ui::SetTextStyle(ui::TextStyle::Screen);
  ui::WritePrompt(gfx::CYAN, {variant.prompt});
  ui::WriteText(gfx::LIGHTCYAN, 56, 24, "Games entered for this week");
  for (const ExtraColumn& column : variant.columns)
    ui::WriteText(gfx::LIGHTCYAN, column.x, 24, column.heading);
  for (size_t index = 0; index < list.lines.size(); ++index) {
    const int row = static_cast<int>(index) + 1;
    const std::string& line = list.lines[index];
    const int y = GameRowY(row);
    ui::WriteText(gfx::YELLOW, 0, y, season::GameLineHome(line));
    ui::WriteText(gfx::LIGHTGRAY, 168, y, " vs ");
    ui::WriteText(gfx::YELLOW, 200, y, season::GameLineVisitor(line));
    ui::Draw(GameButton(row, variant));
    for (const ExtraColumn& column : variant.columns) {
      // Offsets count from 0: after 45 fixed characters, a spreads line has its favourite at 45,
      // spread at 47 and total at 51.
      const std::string field = season::GameLineSlice(line, column.at, column.length);
      ui::WriteText(gfx::YELLOW, column.x, y, column.favourite_name ? FavouriteName(field, list.names) : field);
    }
  }
  ui::Draw(variant.exit);
}

// Lets ReadGameLines call line_tail without a null test.
std::string NoLineTail(const season::Game&) { return {}; }

}  // namespace

// Joined without separators, so the fields must keep their widths of 2, 4 and 4 characters; a
// shorter favourite would shift the spread and total out of their columns.
std::string SpreadLineTail(const season::Game& game) {
  return game.favorite + game.spread + game.over_under;
}
std::string ScoreLineTail(const season::Game& game) { return game.home_score + game.visitor_score; }

// The tables are built on the first call and last until the program ends, so references to them
// stay valid.
const GameListVariant& VariantOf(GameListKind kind) {
  static const GameListVariant kSpreads{
      .line_tail = SpreadLineTail,
      .columns = {{.x = 420, .heading = "Favorite", .at = kFavoriteAt, .length = 2, .favourite_name = true},
                  {.x = 510, .heading = "Spread", .at = kSpreadAt, .length = 4, .favourite_name = false},
                  {.x = 580, .heading = "Ov / Un", .at = kTotalAt, .length = 4, .favourite_name = false}},
      .button_label = "ENTER",
      .button_label_x = 362,
      .prompt = "Use the mouse to select the game to edit or Click on EXIT when done..",
      .exit = kListExit,
      .no_games = ui::texts::NoGamesEnteredInList};
  // Borrows the prompt of kSpreads, which must therefore be defined above it.
  static const GameListVariant kScores{
      .line_tail = ScoreLineTail,
      .columns = {{.x = 420, .heading = "Home", .at = kHomeScoreAt, .length = 2, .favourite_name = false},
                  {.x = 510, .heading = "Visitor", .at = kVisitorScoreAt, .length = 2, .favourite_name = false}},
      .button_label = "ENTER",
      .button_label_x = 362,
      .prompt = kSpreads.prompt,
      .exit = kListExit,
      .no_games = ui::texts::NoGamesEnteredInList};
  static const GameListVariant kAdjustments{
      .line_tail = NoLineTail,
      .columns = {},
      .button_label = "ADJUST",
      .button_label_x = 362,
      .prompt = "Use the mouse to select the game to adjust or Click on EXIT when done..",
      .exit = kListExit,
      .no_games = ui::texts::NoGamesForWeek};
  static const GameListVariant kView{
      .line_tail = NoLineTail,
      .columns = {},
      .button_label = "VIEW",
      .button_label_x = 366,
      .prompt = "Use the mouse to select the game to view or click on EXIT when done",
      .exit = kViewListExit,
      .no_games = ui::texts::NoGamesEntered};
  switch (kind) {
    case GameListKind::Spreads: return kSpreads;
    case GameListKind::Scores: return kScores;
    case GameListKind::Adjustments: return kAdjustments;
    case GameListKind::View: break;
  }
  return kView;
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
    // Stops rather than skips: games come in record order, so once a number is too long for the
    // line, the later ones are too.
    if (game.record > season::kMaxLineRecord || lines.size() == most) break;
    lines.push_back(season::GameLineStart(game, names) + variant.line_tail(game));
  }
  return lines;
}

std::optional<GameList> OpenGameList(const std::string& week_code, GameListKind kind) {
  const GameListVariant& variant = VariantOf(kind);
  GameList list{.kind = kind, .names = season::ReadTeamList(), .lines = {}};
  // Filled after the names are read, since they give both the lines' text and the league's limit.
  list.lines = ReadGameLines(week_code, variant, list.names);
  if (list.lines.empty()) {
    ui::ShowError(variant.no_games(week_code));
    return std::nullopt;
  }
  gfx::clearviewport();
  return list;
}

std::optional<int> ChooseGame(const GameList& list) {
  DrawList(list);
  for (;;) {
    const platform::MouseReading click = ui::WaitForScreenClick();
    if (ui::Hits(VariantOf(list.kind).exit, click.x, click.y)) return std::nullopt;
    // The rows come from the league, since the default of 15 would leave a sixteenth game's button
    // dead: y 370 gives (370 - 62) / 20 + 1 = 16.
    const std::optional<int> row = GameButtonAt(click.x, click.y, GameRowsOf(season::LeagueOf(list.names)));
    // The hit test knows rows, not games: with 12 lines, a click on row 13 is ignored and the wait
    // goes on.
    if (row && *row <= static_cast<int>(list.lines.size())) return row;
  }
}

}  // namespace screens
