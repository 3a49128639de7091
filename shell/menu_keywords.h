// The keywords of gvn_135's menu: what a menu item answers and what the main loop runs for it.
// The menu's items name their keyword from this table and the dispatcher looks keywords up in
// it, so an item and its screen cannot drift apart.
#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace shell {

enum class Keyword {
  Statistics,
  Schedule,
  Spreads,
  Scores,
  Graphics,
  CompPicks,
  CompResults,
  UserResults,
  AddUser,
  DeleteUser,
  MakePicks,
  Adjust,
  Exit,  // QUIT PROGRAM: the main loop ends
  Menu,  // a click on the bar closed the menu without a choice
};

struct KeywordText {
  Keyword keyword;
  const char* text;
};
inline constexpr std::array<KeywordText, 14> kKeywords{{
    {Keyword::Statistics, "statistics"},
    {Keyword::Schedule, "schedule"},
    {Keyword::Spreads, "spreads"},
    {Keyword::Scores, "scores"},
    {Keyword::Graphics, "graphics"},
    {Keyword::CompPicks, "comp_picks"},
    {Keyword::CompResults, "comp_res"},
    {Keyword::UserResults, "user_res"},
    {Keyword::AddUser, "add_user"},
    {Keyword::DeleteUser, "del_user"},
    {Keyword::MakePicks, "make_picks"},
    {Keyword::Adjust, "adjust"},
    {Keyword::Exit, "exit"},
    {Keyword::Menu, "menu"},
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
