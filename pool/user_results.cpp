// ShowUserResults: the choice box, the one-member view (the user list, a number, then the season
// results screen) and the all-members table of one week, each member's pick table read once.
#include "pool/user_results.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/gfx.h"
#include "pool/roster.h"
#include "screens/results_grid.h"
#include "screens/season_results.h"
#include "season/codes.h"
#include "season/records.h"
#include "season/scoring.h"
#include "season/users.h"
#include "ui/box_texts.h"
#include "ui/button.h"
#include "ui/screen_kit.h"
#include "ui/toolkit.h"

namespace pool {
namespace {

using ui::Button;

// The choice box: a blue title bar over a grey panel with three answers, each answering a little
// below where it is drawn, as it always has.
enum class View { OneMember, AllMembers, Cancel };
struct ViewButton {
  Button button;
  View view;
};
constexpr ui::Box kChoiceTitle{.drawn = {160, 100, 480, 150},
                               .label = {220, 104, "Select Option", ui::TextStyle::Large, gfx::WHITE},
                               .fill = gfx::BLUE, .edge = gfx::BLUE};
constexpr ui::Box kChoicePanel{.drawn = {160, 151, 480, 300}, .fill = gfx::DARKGRAY, .edge = gfx::DARKGRAY};
constexpr ViewButton ViewChoice(int top, const char* text, View view) {
  return {{.drawn = {170, top, 470, top + 20},
           .hit = {171, top + 20, 469, top + 40},
           .label = {216, top + 2, text, ui::TextStyle::Screen, gfx::BLACK}},
          view};
}
constexpr std::array<ViewButton, 3> kViewButtons{{
    ViewChoice(171, "View ONE user for entire year", View::OneMember),
    ViewChoice(211, "View ALL users for a single week", View::AllMembers),
    ViewChoice(251, "Lets just forget the whole thing", View::Cancel),
}};

View ChooseView() {
  ui::Draw(kChoiceTitle);
  ui::Draw(kChoicePanel);
  for (const ViewButton& choice : kViewButtons) ui::Draw(choice.button);
  for (;;) {
    const platform::MouseReading click = ui::WaitForScreenClick();
    for (const ViewButton& choice : kViewButtons) {
      if (ui::Hits(choice.button, click.x, click.y)) {
        gfx::clearviewport();
        return choice.view;
      }
    }
  }
}

void ShowOneMember() {
  const std::vector<season::User> users = season::ReadUsers();
  if (users.empty()) {
    ui::ShowError(ui::texts::kNoUsers);
    return;
  }
  DrawUserList("Select User number or \"0\" to cancel.", users);
  // One entry only: anything but a listed user's number, "0" included, ends the view.
  gfx::moveto(300, 0);
  const std::optional<int> chosen = UserNumberOf(ui::ReadLineAt(), ShownUserCount(users));
  gfx::clearviewport();
  if (!chosen || *chosen == 0) return;
  const season::User& user = users[static_cast<size_t>(*chosen - 1)];
  // A line that names no table, or a missing table, is the season screen's to report.
  if (season::PickTableExists(user.file_key) && RefusedPickTable(user)) return;
  screens::ShowSeasonResults(user.file_key + user.name);
}

// A member's row of the week: no tallies when the key names no table or the table is gone, and
// why not when the table is there but cannot be read.
struct MemberRow {
  std::optional<season::ResultsRow> row;
  std::string problem;
};
MemberRow MemberWeek(const season::User& user, const std::string& week, const season::GamesByWeek& games) {
  const std::string table = season::PickTableName(user.file_key);
  if (table.empty() || !ui::FileExists(table)) return {};
  if (std::string problem = season::PickTableProblem(user.file_key); !problem.empty()) {
    return {std::nullopt, "Pick table " + problem};
  }
  return {season::ScoreWeek(season::ReadPicks(table, week), week, games), ""};
}

void ShowAllMembers() {
  const std::string week = ui::SelectWeek();
  if (week == season::kExitWeek) return;

  ui::SetTextStyle(ui::TextStyle::Menu);
  ui::WriteText(gfx::LIGHTCYAN, 0, screens::kResultsTitleY,
                "Results for WEEK #: " + week + "-- Click either mouse button when done !");
  screens::DrawResultsGrid("User Name");

  const std::vector<season::User> users = season::ReadUsers();
  // The grid has 30 rows; a longer list than the roster allows is shown as far as it fits.
  const size_t rows = std::min(users.size(), static_cast<size_t>(screens::kResultsRows.count));
  for (size_t i = 0; i < rows; ++i)
    screens::DrawResultsLabel(static_cast<int>(i + 1), 2, gfx::YELLOW, season::ResultsName(users[i].name));

  const std::vector<season::Game> games = season::ReadGames();
  const season::GamesByWeek games_by_week(games);
  for (size_t i = 0; i < rows; ++i) {
    const MemberRow member = MemberWeek(users[i], week, games_by_week);
    if (!member.problem.empty()) {
      screens::DrawResultsLabel(static_cast<int>(i + 1), screens::kResultsColumns[0].x, gfx::LIGHTRED, member.problem);
      continue;
    }
    const std::optional<season::ResultsRow>& row = member.row;
    if (!row || !row->has_picks) continue;
    screens::DrawResultsRow(static_cast<int>(i + 1), row->tally,
                            row->last_game_unplayed ? gfx::LIGHTRED : gfx::CYAN);
  }

  ui::WriteText(gfx::WHITE, 2, 420, "********** DONE **********");
  ui::WaitForScreenClick();
  gfx::clearviewport();
}

}  // namespace

void ShowUserResults() {
  gfx::clearviewport();
  switch (ChooseView()) {
    case View::OneMember: ShowOneMember(); break;
    case View::AllMembers: ShowAllMembers(); break;
    case View::Cancel: break;
  }
}

}  // namespace pool
