// bonus: every earlier meeting of two teams. The user picks the home and the visiting team, the
// program lists their games from search.dbf, and starts over until the right button cancels.
#pragma once
#include <string>

#include "season/codes.h"

namespace bonus {

// Graphics, the mouse, then selection and search over and over, among the teams of the league of
// search.dbf's history (HistoryLeague). Returns at once when there is
// no mouse (status 0); the right button on a selection screen ends the program with status 1
// (platform::ProgramEnd). Leaving graphics mode is the caller's.
void RunBonusProgram();

// One search for the two team code texts: the scan into search.tmp, the list or the message,
// and back to a cleared screen with search.tmp erased.
// The teams are named as the history's league names them.
void SearchAndShow(const std::string& home_code, const std::string& visitor_code,
                   const season::League& league = season::kLeague30);

}  // namespace bonus
