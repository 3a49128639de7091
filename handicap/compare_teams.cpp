// ChooseGameToView and CompareTeams: the week's game list with its VIEW buttons, and the
// comparison screen drawn from comparison.h's figures.
#include "handicap/compare_teams.h"

#include "handicap/predict_game.h"
#include "platform/gfx.h"
#include "screens/game_list.h"
#include "season/codes.h"
#include "season/game_line.h"
#include "season/records.h"
#include "storage/text.h"
#include "ui/box_texts.h"
#include "ui/button.h"
#include "ui/screen_kit.h"
#include "ui/toolkit.h"

namespace handicap {
namespace {

void DrawBarRows(const std::array<RowFigures, kRowCount>& rows) {
  for (size_t r = 0; r < kRowCount; ++r) {
    const BarRow& row = BarRows()[r];
    ui::WriteText(gfx::CYAN, 0, LabelY(row), row.label);
    ui::WriteText(gfx::CYAN, 320, LabelY(row), row.label);
    for (size_t half = 0; half < 2; ++half) {
      const int x0 = kHalfLeft[half];
      for (const Bar& bar : rows[r][half].bars) {
        ui::Draw(ui::Box{.drawn = {.left = x0 + bar.x1, .top = row.bar_top,
                                   .right = x0 + bar.x2, .bottom = BarBottom(row)},
                         .fill = bar.colour, .edge = bar.colour});
      }
      for (const ScreenText& text : rows[r][half].texts)
        ui::WriteText(text.colour, x0 + text.x, text.y, text.text);
    }
  }
}

// The dotted grid: across the screen between the parts, down between the halves of the bar rows,
// and on both sides of the weather column.
void DrawGrid() {
  constexpr int kAcross[] = {108, 156, 204, 252, 300, 370, 37, 424};
  struct Down {
    int x, y1, y2;
  };
  constexpr Down kDown[] = {{315, 108, 424}, {232, 37, 108}, {402, 37, 108}};
  gfx::setcolor(gfx::LIGHTGRAY);
  gfx::setlinestyle(gfx::DOTTED_LINE, 0, gfx::NORM_WIDTH);
  for (const int y : kAcross) gfx::line(0, y, 639, y);
  for (const Down& down : kDown) gfx::line(down.x, down.y1, down.x, down.y2);
}

std::string TeamsWithoutStatisticsText(const std::vector<std::string>& teams) {
  if (teams.size() == 1) return "No statistics record for " + teams[0];
  return "No statistics records for " + teams[0] + " and " + teams[1];
}

}  // namespace

std::optional<Comparison> ReadComparison(const std::string& game_line,
                                         const std::string& week_code) {
  const std::optional<season::Game> game = season::ReadGame(season::GameLineRecord(game_line));
  if (!game) return std::nullopt;
  const std::string home_name = season::GameLineHome(game_line);
  const std::string visitor_name = season::GameLineVisitor(game_line);

  Comparison comparison;
  const std::string names[] = {visitor_name, home_name};
  const std::vector<std::optional<season::TeamStatistics>> records =
      season::FindTeamStatisticsContaining(names);
  comparison.rows = ComparisonRows(records[0], records[1]);
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i]) continue;
    const std::string name = storage::Trim(names[i]);
    comparison.teams_without_statistics.push_back(name.empty() ? "a team without a name" : name);
  }

  // The engine would fall back on the record numbered by the team code; a screen that has just
  // said a team has no record does not show points worked out from some other record.
  const std::string prediction = comparison.teams_without_statistics.empty()
                                     ? PredictGame("graph", game->home, game->visitor, week_code)
                                     : std::string();
  comparison.texts = TitleTexts(*game, prediction, home_name, visitor_name);
  for (ScreenText& text : AdjustmentTexts(*game)) comparison.texts.push_back(std::move(text));
  return comparison;
}

void DrawComparison(const Comparison& comparison) {
  ui::SetTextStyle(ui::TextStyle::Screen);
  for (const ScreenText& text : comparison.texts)
    ui::WriteText(text.colour, text.x, text.y, text.text);
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::CENTER_TEXT);
  DrawBarRows(comparison.rows);
  DrawGrid();
  ui::WriteText(gfx::LIGHTGRAY, 0, 440, "Favorite is in RED");
  ui::WriteText(gfx::YELLOW, 300, 440, "Click either mouse button when done");
  if (!comparison.teams_without_statistics.empty())
    ui::WriteText(gfx::LIGHTRED, 0, 456,
                  TeamsWithoutStatisticsText(comparison.teams_without_statistics));
  gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
}

void ChooseGameToView(const std::string& week_code) {
  const std::optional<screens::GameList> list = screens::OpenGameList(week_code, screens::GameListKind::View);
  if (!list) return;
  // EXIT leaves the list on screen: the week selector clears the viewport.
  while (const std::optional<int> row = screens::ChooseGame(*list)) CompareTeams(list->lines[*row - 1], week_code);
}

void CompareTeams(const std::string& game_line, const std::string& week_code) {
  gfx::clearviewport();
  const std::optional<Comparison> comparison = ReadComparison(game_line, week_code);
  if (!comparison) {
    // The list was read a moment ago, so only a schedule changed meanwhile gets here.
    ui::ShowError(ui::texts::kGameGone);
    return;
  }
  DrawComparison(*comparison);
  ui::WaitForScreenClick();
  gfx::clearviewport();
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
}

}  // namespace handicap
