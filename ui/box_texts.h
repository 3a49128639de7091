// The texts of the programs' message boxes and input box prompts, written as they read: words one
// blank apart, never padded to land on a box's lines, since the boxes lay their texts out on their
// lines themselves (BoxLines in ui/toolkit.h). Kept together so that one test lays out all of them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ui::texts {

// gvn_135 at start-up. The file names are given as the box shows them ("Teamstat.dbf").
inline constexpr const char* kNoMouseDriver =
    "Unable to locate a mouse driver!!! Aborting program. Press ENTER to continue.";
std::string CannotLocate(std::string_view shown_file_name);
std::string CannotCreate(std::string_view shown_file_name);
// A season table that the table engine would not open, with the engine's code: the report (the
// line on standard error too), and the box that ends the program with it.
std::string CannotOpenTable(std::string_view file_name, uint8_t code);
std::string CannotOpenTableBox(std::string_view file_name, uint8_t code);

// gvn_135's screens.
// A member's pick table the screens cannot use; `problem` says why ("is missing").
std::string PickTableRefused(std::string_view member_name, std::string_view problem);
inline constexpr const char* kDamagedUserLine =
    "This user's line in the user list is damaged, so no pick table can be opened for it.";
inline constexpr const char* kGameGone =
    "This game is no longer in the schedule. Press ENTER to continue.";
inline constexpr const char* kNoPickTableForUser =
    "No pick table can be found for this user. Press ENTER to continue.";
inline constexpr const char* kNoPreSeasonPicks =
    "Computer will not make Pre-Season picks. Press ENTER to continue.";
inline constexpr const char* kNoUsers =
    "There is no-one entered in the user file !! Press ENTER to continue";
inline constexpr const char* kUserListFull = "User database is full !! Press ENTER to continue.";
inline constexpr const char* kMissingPickTable =
    "This user's pick table is missing or cannot be opened. Delete the user and add them again.";
inline constexpr const char* kUserListNotWritten =
    "The user file could not be written, so nothing was changed.";
inline constexpr const char* kPickTableNotCreated =
    "The new user's pick table could not be created, so no user was added.";
// A write that failed (a full disk, say): the table stays as it was.
inline constexpr const char* kWeekNotCopied =
    "The week's games could not be copied into the pick table. The disk may be full. Press ENTER.";
inline constexpr const char* kPickNotSaved =
    "Your pick could not be saved, so it stays as it was. The disk may be full. Press ENTER to continue.";
inline constexpr const char* kComputerPicksNotSaved =
    "The computer's picks could not be saved; the week stays as it was. The disk may be full. Press ENTER.";
inline constexpr const char* kSpreadRefusal =
    "A spread or total is a number from 0 to 99.9 with at most one decimal digit. Press ENTER to "
    "continue.";
inline constexpr const char* kScoreRefusal =
    "A score is a number of one or two digits, from 0 to 99. Press ENTER to continue.";
// A week without games: the computer's picks and the comparison, the spread and score lists, the
// adjustments list and a member's pick screen.
std::string NoGamesEntered(const std::string& week_code);
std::string NoGamesEnteredInList(const std::string& week_code);
std::string NoGamesForWeek(const std::string& week_code);

// Prompts of gvn_135's input boxes.
inline constexpr const char* kSpreadPrompt = "Please enter the new SPREAD or press ENTER to keep current";
inline constexpr const char* kTotalPrompt = "Please enter the new OV / Un or press ENTER to keep current";
inline constexpr const char* kScorePrompt = "Please enter the new SCORE or press ENTER to keep current";
inline constexpr const char* kNewUserPrompt =
    "Please enter new users full name. (Firstname, space, Last name)";

// Prompts of setup's input boxes.
inline constexpr const char* kDrivePrompt = "Enter drive to install to or \"0\" to cancel:";
inline constexpr const char* kDirectoryPrompt = "Enter directory name:";

// Every text above that takes nothing in, for the layout test.
inline constexpr std::array kFixedMessages{
    kNoMouseDriver,      kDamagedUserLine,    kGameGone,         kNoPickTableForUser,
    kNoPreSeasonPicks,   kNoUsers,            kUserListFull,     kMissingPickTable,
    kUserListNotWritten, kPickTableNotCreated, kSpreadRefusal,   kScoreRefusal,
    kWeekNotCopied,      kPickNotSaved,       kComputerPicksNotSaved,
};
inline constexpr std::array kPrompts{
    kSpreadPrompt, kTotalPrompt, kScorePrompt, kNewUserPrompt, kDrivePrompt, kDirectoryPrompt,
};

}  // namespace ui::texts
