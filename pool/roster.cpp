// AddUser, DeleteUser and ChooseUserAndWeek, with the user list display and the number entry
// they share.
#include "pool/roster.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/machine.h"
#include "platform/speaker.h"
#include "season/codes.h"
#include "season/records.h"
#include "ui/box_texts.h"
#include "ui/button.h"
#include "ui/screen_kit.h"
#include "ui/toolkit.h"

namespace pool {
namespace {

// The longest name whose line (file key and name) is read back whole.
constexpr size_t kMaxNameLength = 255 - season::kFileKeyLength;
constexpr int kFirstKeyLetter = 65;  // random numbers above 64 stand for "A" to "Y"
constexpr int kRandomRange = 90;

// Where the number is typed, and the area erased when it is refused.
constexpr int kNumberX = 320, kNumberY = 0;
constexpr int16_t kNumberAreaRight = 639, kNumberAreaBottom = 14;
constexpr int kRefusalHz = 220, kRefusalMs = 200;

constexpr int UserRowY(int user) { return 14 * user + 14; }

// The replace question of AddUser: a blue title over a dark grey panel with YES and NO, which
// answer clicks a little below where they are drawn, as the box always has.
constexpr ui::Box kReplaceTitle{
    .drawn = {.left = 160, .top = 100, .right = 480, .bottom = 130},
    .label = {.x = 168, .y = 105, .text = "WARNING !!!", .colour = gfx::WHITE},
    .fill = gfx::BLUE,
    .edge = gfx::BLUE,
};
constexpr ui::ChoiceBox kReplaceQuestion{
    .panel = {.left = 160, .top = 131, .right = 480, .bottom = 250},
    .answers = {{
        {.drawn = {.left = 220, .top = 200, .right = 280, .bottom = 220},
         .hit = {.left = 221, .top = 221, .right = 279, .bottom = 239},
         .label = {.x = 240, .y = 202, .text = "YES"}},
        {.drawn = {.left = 360, .top = 200, .right = 420, .bottom = 220},
         .hit = {.left = 361, .top = 221, .right = 419, .bottom = 239},
         .label = {.x = 385, .y = 202, .text = "NO"}},
    }},
};

// Shows the question for a same-named user and waits for YES (true) or NO; clears the viewport.
bool AnswersYesToReplace(const std::string& name) {
  ui::DrawChoiceBox(kReplaceQuestion, {});
  ui::Draw(kReplaceTitle);
  ui::SetTextStyle(ui::TextStyle::Screen);
  ui::WriteText(gfx::BLACK, 168, 140, name);
  ui::WriteText(gfx::BLACK, 168, 160, "-  file already exists.  Delete ???");
  const bool yes = ui::WaitForChoice(kReplaceQuestion) == ui::Choice::First;
  gfx::clearviewport();
  return yes;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Rules.

std::optional<int> UserNumberOf(const std::string& typed, int user_count) {
  if (typed == "0") return 0;
  const double value = season::DecimalValue(typed);
  if (value < 1 || value > user_count || value != std::floor(value)) return std::nullopt;
  return static_cast<int>(value);
}

std::string StoredUserName(const std::string& typed) {
  std::string name;
  for (char c : typed) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) continue;
    name += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (name.size() == kMaxNameLength) break;
  }
  return name;
}

std::string DrawFileKey(const std::function<int()>& random_0_to_89,
                        const std::function<bool(const std::string&)>& taken) {
  for (;;) {
    std::string key;
    while (key.size() < season::kFileKeyLength) {
      const int n = random_0_to_89();
      if (n >= kFirstKeyLetter && n < kRandomRange) key += static_cast<char>(n);
    }
    if (!taken(key)) return key;
  }
}

std::optional<size_t> SameNamedUser(std::span<const season::User> users, const std::string& name) {
  for (size_t i = 0; i < users.size(); ++i)
    if (users[i].name == name) return i;
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Screens.

int ShownUserCount(std::span<const season::User> users) {
  return static_cast<int>(std::min(users.size(), static_cast<size_t>(season::kMaxUserListLines - 1)));
}

void DrawUserList(const std::string& prompt, std::span<const season::User> users) {
  gfx::clearviewport();
  ui::SetTextStyle(ui::TextStyle::Screen);
  ui::WritePrompt(gfx::YELLOW, {prompt});
  const int shown = ShownUserCount(users);
  for (int number = 1; number <= shown; ++number) {
    const int y = UserRowY(number);
    ui::WriteText(gfx::CYAN, 0, y, (number < 10 ? " " : "") + std::to_string(number));
    ui::WriteText(gfx::LIGHTCYAN, 30, y, users[static_cast<size_t>(number - 1)].name);
  }
  if (users.size() > static_cast<size_t>(shown)) {
    const size_t more = users.size() - static_cast<size_t>(shown);
    ui::WriteText(gfx::LIGHTRED, 0, UserRowY(shown + 1),
                  "The user file holds " + std::to_string(more) + " more " + (more == 1 ? "user" : "users") +
                      " than can be shown here.");
  }
}

int AskUserNumber(int user_count) {
  for (;;) {
    gfx::moveto(kNumberX, kNumberY);
    if (const std::optional<int> number = UserNumberOf(ui::ReadLineAt(), user_count)) return *number;
    ui::DrawButton(kNumberX, kNumberY, kNumberAreaRight, kNumberAreaBottom, 0, 0);
    platform::Sound(kRefusalHz, kRefusalMs);
  }
}

bool RefusedPickTable(const season::User& user) {
  const std::string problem = season::PickTableProblem(user.file_key);
  if (problem.empty()) return false;
  // The box holds five lines: a long name is cut to leave room for the reason.
  constexpr size_t kNameShown = 40;
  ui::ShowError(ui::texts::PickTableRefused(user.name.substr(0, kNameShown), problem));
  return true;
}

void AddUser() {
  const std::string typed = ui::InputBox(
      "ADD USER", ui::texts::kNewUserPrompt, "");
  gfx::clearviewport();
  const std::string name = StoredUserName(typed);

  std::vector<season::User> users = season::ReadUsers();
  if (users.size() + 1 >= season::kMaxUserListLines) {
    ui::ShowError(ui::texts::kUserListFull);
    return;
  }
  std::optional<season::User> replaced;
  if (const std::optional<size_t> same = SameNamedUser(users, name)) {
    if (!AnswersYesToReplace(name)) return;
    replaced = users[*same];
    users.erase(users.begin() + static_cast<std::ptrdiff_t>(*same));
  }

  // A key already in the list, or one whose table name a file already has (the table of a user
  // removed from the list by hand, say), is drawn again, so that no table is made over another.
  std::minstd_rand random(platform::CurrentMachine().Seed());
  const std::string key = DrawFileKey(
      [&] { return static_cast<int>(random() % kRandomRange); },
      [&](const std::string& candidate) {
        if (replaced && replaced->file_key == candidate) return true;
        for (const season::User& user : users)
          if (user.file_key == candidate) return true;
        std::error_code error;
        return std::filesystem::exists(
            platform::ResolveExistingName(season::PickTableName(candidate)), error);
      });

  // The new table first, then the list, then the old table: a failure on the way leaves the
  // list as it was, with every user's table still there.
  if (!season::CreatePickTable(key)) {
    ui::ShowError(ui::texts::kPickTableNotCreated);
    return;
  }
  users.push_back({key, name});
  if (!season::WriteUsers(users)) {
    season::RemovePickTable(key);
    ui::ShowError(ui::texts::kUserListNotWritten);
    return;
  }
  // A replaced user's table may be gone already, or the line damaged; the line goes either way.
  if (replaced && !season::TableNamedByOthers(users, replaced->file_key)) season::RemovePickTable(replaced->file_key);
}

void DeleteUser() {
  gfx::clearviewport();
  std::vector<season::User> users = season::ReadUsers();
  if (users.empty()) {
    ui::ShowError(ui::texts::kNoUsers);
    return;
  }
  DrawUserList("Select user to DELETE - Press \"0\" to cancel.", users);
  const int number = AskUserNumber(ShownUserCount(users));
  gfx::clearviewport();
  if (number == 0) return;
  const season::User gone = users[static_cast<size_t>(number - 1)];
  users.erase(users.begin() + (number - 1));
  if (!season::WriteUsers(users)) {
    ui::ShowError(ui::texts::kUserListNotWritten);
    return;
  }
  if (!season::TableNamedByOthers(users, gone.file_key)) season::RemovePickTable(gone.file_key);
}

std::string ChooseUserAndWeek() {
  const std::vector<season::User> users = season::ReadUsers();
  if (users.empty()) {
    ui::ShowError(ui::texts::kNoUsers);
    return season::kExitWeek;
  }
  DrawUserList("Select user by number - Enter \"0\" to cancel.", users);
  const int number = AskUserNumber(ShownUserCount(users));
  gfx::clearviewport();
  if (number == 0) return season::kExitWeek;

  const season::User& user = users[static_cast<size_t>(number - 1)];
  if (!season::IsFileKey(user.file_key)) {
    ui::ShowError(ui::texts::kDamagedUserLine);
    return season::kExitWeek;
  }
  if (!season::PickTableExists(user.file_key)) {
    ui::ShowError(ui::texts::kMissingPickTable);
    return season::kExitWeek;
  }
  if (RefusedPickTable(user)) return season::kExitWeek;
  const std::string table = season::PickTableName(user.file_key);
  const std::string week = ui::SelectWeek();
  if (week == season::kExitWeek) return season::kExitWeek;
  switch (season::CopyWeekOnFirstVisit(table, week)) {
    case season::WeekCopy::Present:
    case season::WeekCopy::Copied:
      break;
    case season::WeekCopy::NoGames:
      ui::ShowError(ui::texts::NoGamesForWeek(week));
      return season::kExitWeek;
    case season::WeekCopy::NotWritten:
      ui::ShowError(ui::texts::kWeekNotCopied);
      return season::kExitWeek;
  }
  gfx::clearviewport();
  return week + table;
}

}  // namespace pool
