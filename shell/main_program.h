// gvn_135's top level: start-up, the main menu and the main loop.
#pragma once
#include <string>

namespace shell {

// Start-up, then the main loop until the menu's QUIT PROGRAM. Returns after QUIT (status 0);
// a failed start-up check throws platform::ProgramEnd{0} after its message box. Leaving
// graphics mode is the caller's.
void RunMainProgram();

// Graphics, menu bar, viewport, mouse check, the checks for the shipped files, creation of a
// missing schedule.dbf, comp_pks.dbf and user list, and the opening picture.
void StartUp();

// Waits for the cursor on a menu title, runs the drop-down menus and returns a menu keyword
// ("menu" when a click on the bar closed a menu without a choice).
std::string MainMenu();

// Runs the screen a menu keyword (shell/menu_keywords.h) names; an unknown keyword does nothing.
// "exit" is the main loop's own and "menu" chose nothing: neither does anything here.
void RunMenuKeyword(const std::string& keyword);

// Runs the screen for each week chosen in the week selector until the selector returns "exit".
void ForEachChosenWeek(void (*screen)(const std::string& week_code));

}  // namespace shell
