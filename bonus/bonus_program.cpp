#include "bonus/bonus_program.h"

#include "bonus/matchups.h"
#include "bonus/result_list.h"
#include "bonus/search.h"
#include "bonus/team_selection.h"
#include "platform/gfx.h"
#include "ui/toolkit.h"

namespace bonus {

void SearchAndShow(const std::string& home_code, const std::string& visitor_code) {
  WorkFile work;
  FindMeetings(home_code, visitor_code, work);
  const std::vector<std::string> lines = work.ReadLines();
  if (lines.empty()) {
    ShowNoMeetings();
  } else {
    ShowMeetings(lines);
  }
  gfx::cleardevice();
  work.Erase();
}

void RunBonusProgram() {
  ui::StartGraphics();
  if (!ui::MouseReset()) return;
  for (;;) {
    DrawTeamSelection();
    const int home = PickTeam();
    AskForVisitingTeam();
    const int visitor = PickTeam();
    SearchAndShow(TeamCodeText(home), TeamCodeText(visitor));
  }
}

}  // namespace bonus
