/*
 * Runs rounds of picking two teams, searching and showing the result; the league is worked out
 * once, before the loop, so picking and listing use the same one.
 */
#include "bonus/bonus_program.h"

#include "bonus/matchups.h"
#include "bonus/result_list.h"
#include "bonus/search.h"
#include "bonus/team_selection.h"
#include "platform/gfx.h"
#include "ui/toolkit.h"

namespace bonus {

void SearchAndShow(const std::string& home_code, const std::string& visitor_code,
                   const season::League& league) {
  WorkFile work;
  FindMeetings(home_code, visitor_code, work);
  const std::vector<std::string> lines = work.ReadLines();
  if (lines.empty()) {
    ShowNoMeetings();
  } else {
    ShowMeetings(lines, league);
  }
  gfx::cleardevice();
  // Marks the file as erased, so the destructor leaves it alone; a failed removal ends the program
  // here.
  work.Erase();
}

void RunBonusProgram() {
  ui::StartGraphics();
  if (!ui::MouseReset()) return;
  const season::League league = HistoryLeague();
  for (;;) {
    DrawTeamSelection(league);
    const int home = PickTeam(league);
    AskForVisitingTeam();
    const int visitor = PickTeam(league);
    SearchAndShow(TeamCodeText(home), TeamCodeText(visitor), league);
  }
}

}  // namespace bonus
