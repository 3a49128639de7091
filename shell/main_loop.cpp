// The main loop and its dispatch table: which screen each menu keyword runs.
//
// To add a screen, include its header below and add one line to kDispatch:
//   EachWeek("schedule", EnterSchedule)         the screen runs for every week chosen in the
//                                               week selector, until EXIT there
//   Once("add_user", AddUser)                   the screen runs once
//   Statistics(ChooseTeamForStats, EditTeamStats), ComputerResults(ShowSeasonResults) and
//   UserAndWeek(ChooseUserAndWeek, MakePicks)   the three keywords with loops of their own
// A keyword without a line does nothing and the menu comes back.
#include <functional>
#include <string>

#include "shell/main_program.h"
#include "season/codes.h"
#include "season/records.h"
#include "season/users.h"
#include "storage/dbf_table.h"
#include "ui/box_texts.h"
#include "ui/toolkit.h"

// Screens (one include per screen family, as they join the build).
#include "entry/game_list.h"
#include "entry/schedule_entry.h"
#include "entry/team_stats.h"
#include "handicap/adjustments.h"
#include "handicap/compare_teams.h"
#include "handicap/computer_picks.h"
#include "handicap/season_results.h"
#include "pool/make_picks.h"
#include "pool/roster.h"
#include "pool/user_results.h"

namespace shell {
namespace {

using WeekScreen = void (*)(const std::string& week_code);
using PlainScreen = void (*)();

struct DispatchEntry {
  const char* keyword;
  std::function<void()> run;
};

[[maybe_unused]] DispatchEntry EachWeek(const char* keyword, WeekScreen screen) {
  return {keyword, [screen] { ForEachChosenWeek(screen); }};
}

[[maybe_unused]] DispatchEntry Once(const char* keyword, PlainScreen screen) { return {keyword, screen}; }

// "statistics": the team chooser answers "exit", "restore", or "edit" and a team code.
[[maybe_unused]] DispatchEntry Statistics(std::string (*choose_team)(), void (*edit_team)(const std::string& code)) {
  return {"statistics", [choose_team, edit_team] {
            for (;;) {
              const std::string choice = choose_team();
              if (choice == "exit") return;
              if (choice == "restore") {
                season::RestoreStatisticsFlags();
              } else if (choice.starts_with("edit")) {
                edit_team(choice.substr(4));
              }
            }
          }};
}

// "comp_res": the season results of the computer's picks.
[[maybe_unused]] DispatchEntry ComputerResults(void (*show_results)(const std::string& which)) {
  return {"comp_res", [show_results] { show_results("comp"); }};
}

// "make_picks": the user chooser answers "exit", or a week code followed by the user's pick
// table. The table name comes from the user list, a file anyone can edit, so it is used only
// when it is a file key and ".dbf"; anything else is reported and nothing is opened.
[[maybe_unused]] DispatchEntry UserAndWeek(std::string (*choose_user_and_week)(),
                          void (*make_picks)(const std::string& week, const std::string& table)) {
  return {"make_picks", [choose_user_and_week, make_picks] {
            std::string week, table;
            const season::UserChoice choice = season::ParseUserAndWeek(choose_user_and_week(), week, table);
            if (choice == season::UserChoice::Cancelled) return;
            if (choice == season::UserChoice::Damaged) {
              ui::MessageBox("error", ui::texts::kDamagedUserLine, "warning.001");
              return;
            }
            make_picks(week, table);
          }};
}

// "adjust": the week's game list in its adjustments variant; each ADJUST button opens the game's
// adjustment screen with the game's line.
void ChooseGameToAdjust(const std::string& week_code) {
  entry::GameList(week_code, entry::GameListKind::kAdjustments,
                  [](entry::GameLines& lines, int row) { handicap::AdjustGame(lines[row - 1]); });
}

const DispatchEntry kDispatch[] = {
    // Keyword lines, one per screen, as the screens join the build.
    EachWeek("adjust", ChooseGameToAdjust),
    EachWeek("comp_picks", handicap::MakeComputerPicks),
    EachWeek("graphics", handicap::ChooseGameToView),
    ComputerResults(handicap::ShowSeasonResults),
    {"user_res", [] { pool::ShowUserResults(handicap::ShowSeasonResults); }},
    EachWeek("schedule", entry::EnterSchedule),
    EachWeek("spreads", entry::EnterSpreads),
    EachWeek("scores", entry::EnterScores),
    Statistics(entry::ChooseTeamForStats, entry::EditTeamStats),
    Once("add_user", pool::AddUser),
    Once("del_user", pool::DeleteUser),
    UserAndWeek(pool::ChooseUserAndWeek, pool::MakePicks),
    {"exit", [] {}},
    {"menu", [] {}},
};

}  // namespace

void ForEachChosenWeek(void (*screen)(const std::string& week_code)) {
  for (;;) {
    const std::string week = ui::SelectWeek();
    if (week == season::kExitWeek) return;
    screen(week);
  }
}

void RunMenuKeyword(const std::string& keyword) {
  for (const DispatchEntry& entry : kDispatch) {
    if (keyword == entry.keyword) {
      entry.run();
      return;
    }
  }
}

void RunMainProgram() {
  // Caught here, when every screen has unwound and closed its tables, so that the error box
  // waits with nothing open.
  try {
    StartUp();
    for (;;) {
      const std::string keyword = MainMenu();
      if (keyword == "exit") return;
      RunMenuKeyword(keyword);
    }
  } catch (const storage::TableNotOpened& failure) {
    EndForTable(failure.name, failure.code);
  }
}

}  // namespace shell
