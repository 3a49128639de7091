// ChooseGameToView and CompareTeams: the week's games read from schedule.dbf into game lines, the
// list with its VIEW buttons, and the comparison screen drawn from comparison.h's figures.
#include "handicap/compare_teams.h"

#include <cstdint>

#include "handicap/predict_game.h"
#include "platform/gfx.h"
#include "season/codes.h"
#include "season/game_line.h"
#include "season/records.h"
#include "storage/dbf_table.h"  // Trim
#include "ui/toolkit.h"

namespace handicap {
namespace {

constexpr const char* kWarningPicture = "warning.001";

void SetTextStyle() {
  gfx::settextstyle(gfx::SMALL_FONT, gfx::HORIZ_DIR, 1);
  gfx::setusercharsize(7, 6, 5, 3);
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
}

void Write(int colour, int x, int y, const std::string& text) {
  gfx::setcolor(colour);
  gfx::outtextxy(x, y, text);
}

void DrawBox(int x1, int y1, int x2, int y2, int fill, int edge) {
  ui::DrawButton(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                 static_cast<int16_t>(y2), static_cast<int16_t>(fill), static_cast<int16_t>(edge));
}

void ShowError(const std::string& message) {
  ui::MessageBox("ERROR", message, kWarningPicture);
  gfx::clearviewport();
  ui::SetDefaultPalette();
}

// The week's games as game lines, in record order; a game whose record number three digits
// cannot carry ends the list.
std::vector<std::string> WeekGameLines(const std::string& week_code) {
  const season::TeamList names = season::ReadTeamList();
  std::vector<std::string> lines;
  for (const season::Game& game : season::ReadWeekGames(week_code)) {
    if (game.record > season::kMaxLineRecord || lines.size() == kViewRows) break;
    lines.push_back(season::GameLineStart(game, names));
  }
  return lines;
}

void DrawGameList(const std::vector<std::string>& lines) {
  SetTextStyle();
  Write(gfx::CYAN, 0, 0,
        "Use the mouse to select the game to view or click on " + std::string("EXIT when done"));
  Write(gfx::LIGHTCYAN, 56, 24, "Games entered for this week");
  for (size_t i = 0; i < lines.size(); ++i) {
    const int y = ViewRowY(static_cast<int>(i) + 1);
    Write(gfx::YELLOW, 0, y, season::GameLineHome(lines[i]));
    Write(gfx::LIGHTGRAY, 168, y, " vs ");
    Write(gfx::YELLOW, 200, y, season::GameLineVisitor(lines[i]));
    DrawBox(kViewButton.x1, y + kViewButton.y1, kViewButton.x2, y + kViewButton.y2, gfx::LIGHTGRAY,
            gfx::WHITE);
    Write(gfx::BLACK, kViewButton.label_x, y + kViewButton.label_y, kViewButton.label);
  }
  DrawBox(kListExit.x1, kListExit.y1, kListExit.x2, kListExit.y2, gfx::LIGHTGRAY, gfx::WHITE);
  Write(gfx::BLACK, kListExit.label_x, kListExit.label_y, kListExit.label);
}

void DrawBarRows(const std::array<RowFigures, kRowCount>& rows) {
  for (size_t r = 0; r < kRowCount; ++r) {
    const BarRow& row = BarRows()[r];
    Write(gfx::CYAN, 0, LabelY(row), row.label);
    Write(gfx::CYAN, 320, LabelY(row), row.label);
    for (size_t half = 0; half < 2; ++half) {
      const int x0 = kHalfLeft[half];
      for (const Bar& bar : rows[r][half].bars)
        DrawBox(x0 + bar.x1, row.bar_top, x0 + bar.x2, BarBottom(row), bar.colour, bar.colour);
      for (const ScreenText& text : rows[r][half].texts)
        Write(text.colour, x0 + text.x, text.y, text.text);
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

bool HitsListExit(int x, int y) {
  return y >= kListExitHitTop && x >= kListExit.x1 && x <= kListExit.x2;
}

std::optional<int> ViewRowAt(int x, int y) {
  if (x < kViewButton.x1 || x > kViewButton.x2 || y >= kListExitHitTop) return std::nullopt;
  constexpr int kHitOrigin = 62, kPitch = 20;
  const int row = (y - kHitOrigin) / kPitch + 1;
  if (row < 1 || row > kViewRows) return std::nullopt;
  return row;
}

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
    const std::string name = Trim(names[i]);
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
  SetTextStyle();
  for (const ScreenText& text : comparison.texts) Write(text.colour, text.x, text.y, text.text);
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::CENTER_TEXT);
  DrawBarRows(comparison.rows);
  DrawGrid();
  Write(gfx::LIGHTGRAY, 0, 440, "Favorite is in RED");
  Write(gfx::YELLOW, 300, 440, "Click either mouse button when done");
  if (!comparison.teams_without_statistics.empty())
    Write(gfx::LIGHTRED, 0, 456, TeamsWithoutStatisticsText(comparison.teams_without_statistics));
  gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
}

void ChooseGameToView(const std::string& week_code) {
  const std::vector<std::string> lines = WeekGameLines(week_code);
  if (lines.empty()) {
    ShowError("There are no games entered for    week#:" + week_code + ". Press ENTER to continue");
    return;
  }
  gfx::clearviewport();
  for (;;) {
    DrawGameList(lines);
    ui::MouseShow();
    const platform::MouseReading click = ui::WaitForClick();
    ui::MouseHide();
    if (HitsListExit(click.x, click.y)) return;  // the week selector clears the viewport
    const std::optional<int> row = ViewRowAt(click.x, click.y);
    if (row && *row <= static_cast<int>(lines.size())) CompareTeams(lines[*row - 1], week_code);
  }
}

void CompareTeams(const std::string& game_line, const std::string& week_code) {
  gfx::clearviewport();
  const std::optional<Comparison> comparison = ReadComparison(game_line, week_code);
  if (!comparison) {
    // The list was read a moment ago, so only a schedule changed meanwhile gets here.
    ShowError("This game is no longer in the     schedule. Press ENTER to continue.");
    return;
  }
  DrawComparison(*comparison);
  ui::MouseShow();
  ui::WaitForClick();
  ui::MouseHide();
  gfx::clearviewport();
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
}

}  // namespace handicap
