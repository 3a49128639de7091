// The main loop and its dispatcher: the screen each menu keyword runs.
#include <string>

#include "shell/main_program.h"
#include "shell/menu_keywords.h"
#include "season/codes.h"
#include "season/records.h"
#include "season/users.h"
#include "storage/dbf_table.h"
#include "ui/box_texts.h"
#include "ui/toolkit.h"

#include "entry/game_list.h"
#include "entry/schedule_entry.h"
#include "entry/team_stats.h"
#include "handicap/adjustments.h"
#include "handicap/compare_teams.h"
#include "handicap/computer_picks.h"
#include "pool/make_picks.h"
#include "pool/roster.h"
#include "pool/user_results.h"
#include "screens/season_results.h"

namespace shell {
namespace {

// "statistics": the team chooser answers "exit", "restore", or "edit" and a team code.
void EditStatistics() {
  for (;;) {
    const std::string choice = entry::ChooseTeamForStats();
    if (choice == "exit") return;
    if (choice == "restore") {
      season::RestoreStatisticsFlags();
    } else if (choice.starts_with("edit")) {
      entry::EditTeamStats(choice.substr(4));
    }
  }
}

// "make_picks": the user chooser answers "exit", or a week code followed by the user's pick
// table. The table name comes from the user list, a file anyone can edit, so it is used only
// when it is a file key and ".dbf"; anything else is reported and nothing is opened.
void MakeMembersPicks() {
  std::string week, table;
  const season::UserChoice choice = season::ParseUserAndWeek(pool::ChooseUserAndWeek(), week, table);
  if (choice == season::UserChoice::Cancelled) return;
  if (choice == season::UserChoice::Damaged) {
    ui::MessageBox("error", ui::texts::kDamagedUserLine, "warning.001");
    return;
  }
  pool::MakePicks(week, table);
}

}  // namespace

void ForEachChosenWeek(void (*screen)(const std::string& week_code)) {
  for (;;) {
    const std::string week = ui::SelectWeek();
    if (week == season::kExitWeek) return;
    screen(week);
  }
}

void RunMenuKeyword(const std::string& text) {
  const std::optional<Keyword> keyword = KeywordNamed(text);
  if (!keyword) return;
  switch (*keyword) {
    case Keyword::Statistics: EditStatistics(); break;
    case Keyword::Schedule: ForEachChosenWeek(entry::EnterSchedule); break;
    case Keyword::Spreads: ForEachChosenWeek(entry::EnterSpreads); break;
    case Keyword::Scores: ForEachChosenWeek(entry::EnterScores); break;
    case Keyword::Graphics: ForEachChosenWeek(handicap::ChooseGameToView); break;
    case Keyword::CompPicks: ForEachChosenWeek(handicap::MakeComputerPicks); break;
    case Keyword::CompResults: screens::ShowSeasonResults(screens::kComputer); break;
    case Keyword::UserResults: pool::ShowUserResults(); break;
    case Keyword::AddUser: pool::AddUser(); break;
    case Keyword::DeleteUser: pool::DeleteUser(); break;
    case Keyword::MakePicks: MakeMembersPicks(); break;
    case Keyword::Adjust: ForEachChosenWeek(handicap::ChooseGameToAdjust); break;
    case Keyword::Exit:
    case Keyword::Menu: break;
  }
}

void RunMainProgram() {
  // Caught here, when every screen has unwound and closed its tables, so that the error box
  // waits with nothing open.
  try {
    StartUp();
    for (;;) {
      const std::string keyword = MainMenu();
      if (keyword == TextOf(Keyword::Exit)) return;
      RunMenuKeyword(keyword);
    }
  } catch (const storage::TableNotOpened& failure) {
    EndForTable(failure.name, failure.code);
  }
}

}  // namespace shell
