// The layout of a box's text on its lines, and every message and prompt of the programs laid out
// with no word cut across a line and no line past the box's edge.
#include "ui/box_texts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "season/codes.h"
#include "season/tables.h"
#include "tests/support/screen_test.h"
#include "ui/screen_kit.h"
#include "ui/toolkit.h"

namespace {

using Lines = std::vector<std::string>;
using BoxTextScreen = gvn_test::ScreenTest;

TEST(BoxLines, WordsGoWholeOntoTheLinesAndOnlyAWordLongerThanALineIsCut) {
  constexpr ui::LineCuts kCuts{1, 8, 12};  // one line of 8, then lines of 12
  const struct {
    const char* text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"one", {"one"}},
      {"one two three four five", {"one two", "three four", "five"}},
      {"abcdefgh ij", {"abcdefgh", "ij"}},                       // a word filling its line
      {"  one   two  ", {"one two"}},                            // blanks of its own dropped
      {"abcdefghijklmnopqrstu", {"abcdefgh", "ijklmnopqrst", "u"}},  // cut at the line ends
      {"ab abcdefghijklmnop", {"ab", "abcdefghijkl", "mnop"}},   // a long word starts a line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ui::BoxLines(c.text, kCuts), c.lines);
  }
}

// The message box's own cuts: three lines of 34 beside the picture, then lines of 40.
TEST(BoxLines, AMessageHasThreeLinesOf34ThenLinesOf40) {
  const std::string w30(30, 'w'), a34(34, 'a'), b34(34, 'b'), c34(34, 'c'), d40(40, 'd');
  const struct {
    const char* what;
    std::string text;
    Lines lines;
  } cases[] = {
      {"a short text", "Table cut short.", {"Table cut short."}},
      {"a word that would pass the 34th character", w30 + " after", {w30, "after"}},
      {"a word longer than the line", "a " + std::string(40, 'x'), {"a", std::string(34, 'x'), "xxxxxx"}},
      {"the fourth line is 40 wide", a34 + " " + b34 + " " + c34 + " " + d40 + " e", {a34, b34, c34, d40, "e"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::BoxLines(c.text, ui::kMessageCuts), c.lines) << c.what;
}

std::vector<std::string> WordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

struct BoxText {
  std::string text;
  bool prompt;  // an input box's prompt, else a message box's message
};

// Every message and prompt, those that take a week code or a file name with each they are given.
std::vector<BoxText> EveryBoxText() {
  std::vector<BoxText> texts;
  for (const char* text : ui::texts::kFixedMessages) texts.push_back({text, false});
  for (const char* text : ui::texts::kPrompts) texts.push_back({text, true});
  for (const char* name : {"Teamstat.dbf", "Football.dat", "Main.001"})
    texts.push_back({ui::texts::CannotLocate(name), false});
  for (const char* name : {"Schedule.dbf", "Comp_pks.dbf"})
    texts.push_back({ui::texts::CannotCreate(name), false});
  for (const char* table : {season::kTeamStatFile, season::kScheduleFile, season::kCompPicksFile}) {
    for (uint8_t code = 0; code < 20; ++code) texts.push_back({ui::texts::CannotOpenTableBox(table, code), false});
  }
  // The problems season::PickTableProblem names, for a plain name and for the longest shown.
  for (const char* name : {"JOHN SMITH", "BARTHOLOMEW ALEXANDER MAXIMILIAN WORTHIN"}) {
    for (const char* problem : {"cannot be named: the user's line is damaged", "is missing",
                                "does not open: error code 14", "does not have the pick fields",
                                "counts more records than the file holds"})
      texts.push_back({ui::texts::PickTableRefused(name, problem), false});
  }
  std::vector<std::string> weeks;
  for (int week = 1; week <= 9; ++week) weeks.push_back("P" + std::to_string(week));
  for (int week = 1; week <= season::kSeasonWeeks; ++week) weeks.push_back(season::SeasonWeekCode(week));
  for (const std::string& week : weeks) {
    for (auto message : {ui::texts::NoGamesEntered, ui::texts::NoGamesEnteredInList, ui::texts::NoGamesForWeek})
      texts.push_back({message(week), false});
  }
  return texts;
}

// The room of a line in pixels: beside the picture from x0 + 50, below it from x0 + 2, a prompt
// from x0 + 4, each up to the frame's inner edge at x0 + 248.
int RoomOf(const BoxText& text, size_t line) {
  if (text.prompt) return 244;
  return line < ui::kMessageCuts.narrow_lines ? 198 : 246;
}

TEST_F(BoxTextScreen, EveryMessageAndPromptKeepsItsWordsWholeInsideTheBox) {
  ui::SetTextStyle(ui::TextStyle::Menu);  // the boxes' body text
  for (const BoxText& text : EveryBoxText()) {
    SCOPED_TRACE(text.text);
    const ui::LineCuts& cuts = text.prompt ? ui::kPromptCuts : ui::kMessageCuts;
    const Lines lines = ui::BoxLines(text.text, cuts);
    std::vector<std::string> words_on_lines;
    for (size_t line = 0; line < lines.size(); ++line) {
      for (const std::string& word : WordsOf(lines[line])) words_on_lines.push_back(word);
      EXPECT_LE(gfx::textwidth(lines[line]), RoomOf(text, line)) << lines[line];
    }
    EXPECT_EQ(words_on_lines, WordsOf(text.text));
    // Lines 16 apart from y0 + 26, 8 high: four above the input field at y0 + 84, five in the frame.
    EXPECT_LE(lines.size(), text.prompt ? 4u : 5u);
  }
}

}  // namespace
