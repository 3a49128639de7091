// gvn_135's top level: start-up, the main menu and the main loop.
#pragma once
#include <cstdint>
#include <string>

namespace shell {

// Start-up, then the main loop until the menu's QUIT PROGRAM. Returns after QUIT (status 0);
// a failed start-up check throws platform::ProgramEnd after its message box: status 1 for a
// shipped file that is missing or a season table that cannot be made (said on standard error
// too), 0 without a mouse. A table that will not open, at start-up or in a screen, ends the
// program through EndForTable once every screen has unwound. Leaving graphics mode is the
// caller's.
void RunMainProgram();

// Graphics, menu bar, viewport, mouse check, the checks for the shipped files, creation of a
// missing schedule.dbf, comp_pks.dbf and user list, a check that the season tables open, and
// the opening picture.
void StartUp();

// Ends the program for a table that will not open (the table engine's code): the error box
// naming the table and the code, waiting for a key, the same words on standard error, then
// platform::ProgramEnd{kDamagedTableStatus}.
inline constexpr int kDamagedTableStatus = 1;
[[noreturn]] void EndForTable(const std::string& name, uint8_t code);

// Waits for the cursor on a menu title, runs the drop-down menus and returns a menu keyword
// ("menu" when a click on the bar closed a menu without a choice).
std::string MainMenu();

// Runs the screen a menu keyword (shell/menu_keywords.h) names; an unknown keyword does nothing.
// "exit" is the main loop's own and "menu" chose nothing: neither does anything here.
void RunMenuKeyword(const std::string& keyword);

// Runs the screen for each week chosen in the week selector until the selector returns "exit".
void ForEachChosenWeek(void (*screen)(const std::string& week_code));

}  // namespace shell
