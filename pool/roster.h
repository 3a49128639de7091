// The pool's roster: adding and deleting users, and choosing a user and a week for the pick
// screen. The user list is the text file "user" (season/users.h); each user's picks live in a
// table named by the user's file key.
//
// A user line is a file anyone can edit, so only a line whose first 8 characters are a file key
// ever names a pick table; any other line is shown and can be deleted, but no file is opened,
// created or removed for it.
#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "season/users.h"

namespace pool {

// ---------------------------------------------------------------------------------------------
// Rules.

// The answer typed at the user-number prompt: 0 for exactly "0" (cancel), n for a whole number
// from 1 to user_count, nothing for anything else (refused: asked again).
std::optional<int> UserNumberOf(const std::string& typed, int user_count);

// A typed name as the user list keeps it: in capitals, without control characters (a line end
// inside a name would split its line in two), and short enough that its line fits the 255
// characters a line is read back with.
std::string StoredUserName(const std::string& typed);

// A new file key: numbers from `random_0_to_89` above 64 are kept as the letters A to Y until there
// are eight; a key that `taken` answers true for is drawn again.
std::string DrawFileKey(const std::function<int()>& random_0_to_89,
                        const std::function<bool(const std::string&)>& taken);

// The first user whose name is `name`; nothing when there is none.
std::optional<size_t> SameNamedUser(std::span<const season::User> users, const std::string& name);

// ---------------------------------------------------------------------------------------------
// Screens.

// The user list display: the viewport cleared, the prompt in colour 14 at the top, then user k
// at y 14k + 14, its number in colour 3 and its name in colour 11. The screen holds the 29 users
// a list may have; a longer list (edited by hand) shows its first 29 and a line saying how many
// more it holds, and only the users shown can be chosen.
void DrawUserList(const std::string& prompt, std::span<const season::User> users);
// How many of the users the list display shows, and so can be chosen by number.
int ShownUserCount(std::span<const season::User> users);
// Reads a user number at (320, 0) until one is accepted, beeping at each refusal; 0 for cancel.
int AskUserNumber(int user_count);

// When the user's pick table cannot be used (season::PickTableProblem), the error box says why,
// naming the user, and the answer is true; nothing is written to the table.
bool RefusedPickTable(const season::User& user);

// "add_user": asks for the name, then adds the user with a new file key and an empty pick table;
// a user of the same name is replaced (old picks gone) after a YES.
void AddUser();
// "del_user": removes the chosen user's line and pick table.
void DeleteUser();
// The first half of "make_picks": a user and a week; the user's pick table gets the week's games
// on the first visit. Returns "exit", or the week code followed at once by the pick table's name.
std::string ChooseUserAndWeek();

}  // namespace pool
