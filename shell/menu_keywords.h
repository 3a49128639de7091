// The keywords of gvn_135's menu: what a menu item answers and what the main loop runs for it.
// The menu's items name their keyword from this table and the dispatcher looks keywords up in
// it, so an item and its screen cannot drift apart.
#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace shell {

enum class Keyword {
  kStatistics,
  kSchedule,
  kSpreads,
  kScores,
  kGraphics,
  kCompPicks,
  kCompResults,
  kUserResults,
  kAddUser,
  kDeleteUser,
  kMakePicks,
  kAdjust,
  kExit,  // QUIT PROGRAM: the main loop ends
  kMenu,  // a click on the bar closed the menu without a choice
};

struct KeywordText {
  Keyword keyword;
  const char* text;
};
inline constexpr std::array<KeywordText, 14> kKeywords{{
    {Keyword::kStatistics, "statistics"},
    {Keyword::kSchedule, "schedule"},
    {Keyword::kSpreads, "spreads"},
    {Keyword::kScores, "scores"},
    {Keyword::kGraphics, "graphics"},
    {Keyword::kCompPicks, "comp_picks"},
    {Keyword::kCompResults, "comp_res"},
    {Keyword::kUserResults, "user_res"},
    {Keyword::kAddUser, "add_user"},
    {Keyword::kDeleteUser, "del_user"},
    {Keyword::kMakePicks, "make_picks"},
    {Keyword::kAdjust, "adjust"},
    {Keyword::kExit, "exit"},
    {Keyword::kMenu, "menu"},
}};

constexpr const char* TextOf(Keyword keyword) {
  for (const KeywordText& entry : kKeywords)
    if (entry.keyword == keyword) return entry.text;
  return "";
}
constexpr std::optional<Keyword> KeywordNamed(std::string_view text) {
  for (const KeywordText& entry : kKeywords)
    if (entry.text == text) return entry.keyword;
  return std::nullopt;
}

}  // namespace shell
