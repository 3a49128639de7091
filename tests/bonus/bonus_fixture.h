// What the bonus tests share: a folder of the test's own with a headless screen set up as bonus
// sets it up, a search.dbf made from rows of field texts, clicks on team boxes, and looks at the
// screen.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bonus/bonus_program.h"
#include "bonus/search_table.h"
#include "bonus/team_selection.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/program_end.h"
#include "storage/dbf_table.h"
#include "tests/support/headless_script.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/season_directory.h"
#include "ui/toolkit.h"

namespace bonus_test {

// The eight field texts of a game, in field order: year, week, home, visitor, the points and the
// spreads ("1990", "05", "02", "01", "24", "17", "3.5", "0").
using GameTexts = std::array<std::string, 8>;

inline void WriteSearchTable(const std::vector<GameTexts>& games, const std::string& name = bonus::kSearchTable) {
  storage::CreateTableFile(name);
  storage::DbfTable table = storage::Open(name);
  const bonus::SearchField& first = bonus::kSearchFields.front();
  table.RedefineFieldByName("NewField", first.name, first.type, first.length, first.decimals);
  for (std::size_t f = 1; f < bonus::kSearchFields.size(); ++f) {
    const bonus::SearchField& field = bonus::kSearchFields[f];
    table.AddField(field.name, field.type, field.length, field.decimals);
  }
  for (const GameTexts& game : games) {
    table.BlankBuffer();
    for (std::size_t f = 0; f < game.size(); ++f) table.SetFieldByName(bonus::kSearchFields[f].name, game[f]);
    table.AppendRecord();
  }
  table.Close();
}

struct Point {
  int x, y;
};

// The middle of a team's box.
inline Point TeamBoxCentre(int code) {
  const bonus::TeamColumn& column = bonus::kTeamColumns[code <= bonus::kTeamRows ? 0 : 1];
  const int row = code - column.first_code + 1;
  return {(column.left + column.right) / 2, (bonus::BoxTop(row) + bonus::BoxBottom(row)) / 2};
}

// How a run of the program ended.
struct RunEnd {
  bool waiting = false;             // it still waited for a click when the script ran out
  std::optional<int> status;        // the status of a ProgramEnd; nothing when it returned
};

class BonusScreen : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override {
    ui::StartGraphics();
    ui::MouseReset();
  }

  platform::HeadlessMachine& machine() { return scope_->machine(); }
  // A fresh machine for another run of the program in the same test: the last run ended in
  // the middle of a wait, and its mouse is left as that wait had it.
  void NewRun() {
    scope_.reset();
    scope_.emplace();
  }
  void ClickTeam(int code, int buttons = 1) {
    const Point p = TeamBoxCentre(code);
    machine().QueueClick(p.x, p.y, buttons);
  }
  void ClickAnywhere() { machine().QueueClick(620, 470); }

  RunEnd RunBonus() {
    RunEnd run;
    try {
      run.waiting = gvn_test::StillWaits(bonus::RunBonusProgram);
    } catch (const platform::ProgramEnd& end) {
      run.status = end.status;
    }
    return run;
  }

  static std::vector<int> Screen() { return gvn_test::Capture(0, 0, gfx::kScreenWidth - 1, gfx::kScreenHeight - 1); }
  static int CountColour(int left, int top, int right, int bottom, int colour) {
    return gvn_test::CountColour(left, top, right, bottom, colour);
  }
  static int CountNotBlack(int left, int top, int right, int bottom) {
    return (right - left + 1) * (bottom - top + 1) - CountColour(left, top, right, bottom, gfx::BLACK);
  }

  // The selection screen for the home team, with all 30 boxes up.
  static bool ShowsFullSelection() {
    for (int code = 1; code <= 30; ++code) {
      const Point p = TeamBoxCentre(code);
      if (gfx::getpixel(p.x - 50, p.y) != gfx::LIGHTGRAY) return false;
    }
    return CountColour(190, 0, 222, 14, gfx::LIGHTCYAN) > 0;  // "HOME" in the title
  }

  std::optional<platform::HeadlessScope> scope_{std::in_place};
};

}  // namespace bonus_test
