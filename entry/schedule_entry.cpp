/*
 * Pairs up the teams that have no game in a week by mouse clicks and stores each pair as a game.
 * EnterSchedule reads once which teams have games, then keeps that table up to date itself as
 * teams are clicked. The first click of a pair fills the home team, the second the visitor, and
 * only the second writes a record. RESTORE and the box for a full week both go through DeleteWeek.
 */
#include "entry/schedule_entry.h"

#include <algorithm>

#include "entry/screen_common.h"
#include "platform/gfx.h"
#include "season/codes.h"
#include "season/records.h"
#include "ui/button.h"
#include "ui/screen_kit.h"
#include "ui/toolkit.h"

namespace entry {
namespace {

using HasGame = season::TeamFlags;

bool DeleteWeekBox(const std::string& week_code) {
  static constexpr ui::TextAt kQuestion[] = {
      {.x = 206, .y = 110, .text = "All games have been entered"},
      {.x = 206, .y = 124, .text = "for this week. Do you wish to"},
      {.x = 206, .y = 138, .text = "DELETE all games entered ??"},
  };
  const bool yes = AskYesOrNo(kQuestion);
  gfx::clearviewport();
  if (yes) DeleteWeek(week_code);
  return yes;
}

// Draws over the picture already there without clearing it, so the prompt strip is blanked first:
// its wording changes between home and visitor. Teams with a game are merely not drawn; the caller
// erases a newly taken one with TeamBlank.
void DrawEntryScreen(const HasGame& has_game, bool choosing_home,
                     const season::TeamList& names, const TeamScreen& screen) {
  ui::DrawButton(0, 0, 639, 47, gfx::BLACK, gfx::BLACK);
  ui::SetTextStyle(ui::TextStyle::Screen);
  ui::WritePrompt(
      gfx::CYAN,
      {std::string(choosing_home ? "Use the mouse to select the HOME team -- "
                                 : "Use the mouse to select the VISITING team -- ") +
           "Click on EXIT to end entering schedule..",
       "Click on RESTORE to erase all currently entered teams for this week from database.",
       "Teams that do not appear for selection have already been entered for this week."});
  for (const TeamColumn& column : screen.columns)
    ui::WriteText(gfx::LIGHTCYAN, column.heading_x, kTeamHeadingY, column.heading);
  for (int row = 1; row <= screen.rows.count; ++row)
    for (const TeamColumn& column : screen.columns)
      if (const int code = column.first_code + row - 1; !has_game[code]) ui::Draw(TeamButton(code, screen));
  const int team_count = season::LeagueOf(names).team_count;
  for (int code = 1; code <= team_count; ++code)
    if (!has_game[code])
      ui::WriteText(gfx::BLACK, ColumnOfTeam(code, screen).schedule_name_x,
                    TeamNameY(RowOfTeam(code, screen)), names[code]);
  ui::Draw(screen.exit);
  ui::Draw(screen.restore);
}

}  // namespace

// Either side of a game marks its team. A side that gives no team code in this league is skipped.
HasGame TeamsWithGames(const std::string& week_code, const season::League& league) {
  HasGame has_game{};
  for (const season::Game& game : season::ReadWeekGames(week_code)) {
    for (const std::string* side : {&game.home, &game.visitor})
      if (const std::optional<int> code = season::TeamCodeOf(*side, league)) has_game[static_cast<size_t>(*code)] = true;
  }
  return has_game;
}

void DeleteWeek(const std::string& week_code) {
  season::RemoveWeek(season::kScheduleFile, week_code);
}

void EnterSchedule(const std::string& week_code) {
  const season::TeamList names = season::ReadTeamList();
  const season::League league = season::LeagueOf(names);
  const TeamScreen& screen = TeamScreenOf(league);
  HasGame has_game = TeamsWithGames(week_code, league);
  // Index 0 is no team and is left out of the count. The test runs only on entry: once the last
  // pair is stored below, the screen stays up without teams until EXIT or RESTORE.
  if (std::count(has_game.begin() + 1, has_game.end(), true) == league.team_count) {
    DeleteWeekBox(week_code);
    return;
  }
  std::string home, visitor;
  for (;;) {
    DrawEntryScreen(has_game, home.empty(), names, screen);
    for (bool effect = false; !effect;) {
      const platform::MouseReading click = ui::WaitForScreenClick();
      // Leaving with only the home team chosen stores nothing.
      if (ui::Hits(screen.exit, click.x, click.y)) return;
      if (ui::Hits(screen.restore, click.x, click.y)) {
        DeleteWeek(week_code);
        return;
      }
      const std::optional<int> code = TeamAt(click.x, click.y, screen);
      if (!code || has_game[*code]) continue;
      effect = true;
      (home.empty() ? home : visitor) = season::TwoDigitCode(*code);
      ui::Draw(TeamBlank(*code, screen));
      // Marked at once, so the home team cannot be clicked again as its own visitor.
      has_game[*code] = true;
      if (!visitor.empty()) {
        season::AppendGame(season::NewGame(week_code, home, visitor));
        home.clear();
        visitor.clear();
      }
    }
  }
}

}  // namespace entry
