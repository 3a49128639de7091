// ShowSeasonResults: reads the pick table and the schedule once each, scores the picks, and draws
// the grid, a row for each week with picks and the totals line.
#include "screens/season_results.h"

#include <vector>

#include "platform/gfx.h"
#include "screens/results_grid.h"
#include "season/codes.h"
#include "season/records.h"
#include "season/scoring.h"
#include "season/users.h"
#include "ui/box_texts.h"
#include "ui/screen_kit.h"
#include "ui/toolkit.h"

namespace screens {
namespace {

constexpr int kWeekLabelX = 70;
constexpr int kStatusRight = 630;  // the status line is cleared this far; the totals line less

struct Subject {
  std::string title;
  std::string table;  // empty: no table can be opened for it
};

Subject SubjectOf(const std::string& who) {
  if (who == kComputer) return {"COMPUTER PICKS", season::kCompPicksFile};
  const std::string key = who.substr(0, season::kFileKeyLength);
  const std::string name = who.size() > season::kFileKeyLength ? who.substr(season::kFileKeyLength) : "";
  std::string table = season::PickTableName(key);
  if (!table.empty() && !ui::FileExists(table)) table.clear();
  return {name, table};
}

void DrawWeek(int week, const season::ResultsRow& row) {
  ui::DrawButton(0, kResultsFootClearTop, kStatusRight, kResultsFootY + 16, gfx::BLACK, gfx::BLACK);
  ui::SetTextStyle(ui::TextStyle::Menu);
  ui::WriteText(gfx::LIGHTRED, 0, kResultsFootY, "Processing Week #: " + std::to_string(week));
  if (row.has_picks)
    DrawResultsRow(week, row.tally, row.last_game_unplayed ? gfx::LIGHTRED : gfx::CYAN);
}

}  // namespace

void ShowSeasonResults(const std::string& who) {
  const Subject subject = SubjectOf(who);
  if (subject.table.empty()) {
    ui::ShowError(ui::texts::kNoPickTableForUser);
    return;
  }

  gfx::clearviewport();
  ui::SetTextStyle(ui::TextStyle::Menu);
  ui::WriteText(gfx::LIGHTCYAN, 0, kResultsTitleY,
                "Results of " + subject.title + "-- Click either mouse button when done !");
  DrawResultsGrid("Week Number");
  for (int week = 1; week <= season::kSeasonWeeks; ++week)
    DrawResultsLabel(week, kWeekLabelX, gfx::LIGHTGRAY, season::SeasonWeekCode(week));

  const std::vector<season::Pick> picks = season::ReadPicks(subject.table);
  const std::vector<season::Game> games = season::ReadGames();
  const season::SeasonResults results = season::ScoreSeason(picks, games);
  for (int week = 1; week <= season::kSeasonWeeks; ++week)
    DrawWeek(week, results.weeks[static_cast<size_t>(week - 1)]);

  DrawResultsTotals(results.totals);
  ui::WriteText(gfx::YELLOW, 100, 422, "Click either MOUSE button when done");
  ui::WaitForScreenClick();
  gfx::clearviewport();
}

}  // namespace screens
