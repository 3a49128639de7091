#include "entry/team_stats.h"

#include <array>
#include <optional>

#include "entry/screen_common.h"
#include "platform/gfx.h"
#include "platform/machine.h"
#include "platform/speaker.h"
#include "season/codes.h"
#include "season/records.h"
#include "ui/button.h"
#include "ui/screen_kit.h"
#include "ui/toolkit.h"

namespace entry {
namespace {

constexpr int kValueX = 560;
constexpr int kFirstStatisticRow = 2;  // row i shows football.dat's line i, i from 2 to 26

constexpr int StatisticY(int row) { return 14 * row + 42; }

void RefusalTone() { platform::Sound(220, 200); }

struct Statistic {
  std::string value;  // as read, whole field width, until the operator replaces it
  bool replaced = false;
  size_t room = 0;
};

void BlankValueArea(int y) {
  ui::DrawButton(550, static_cast<int16_t>(y), 639, static_cast<int16_t>(y + 28), gfx::BLACK,
                 gfx::BLACK);
}

// Reads one row's keys. False when Esc abandons the team.
bool EditRow(Statistic& statistic, int y) {
  std::string typed;
  gfx::setcolor(gfx::LIGHTCYAN);
  for (;;) {
    const int key = platform::CurrentMachine().ReadKey();
    if (key == ui::kKeyEsc) return false;
    if (key == ui::kKeyEnter) {
      if (typed.empty()) {
        gfx::setcolor(gfx::LIGHTCYAN);
        gfx::outtext(statistic.value);
      } else {
        statistic.value = typed;
        statistic.replaced = true;
      }
      return true;
    }
    if (key == ui::kKeyBackspace) {
      if (typed.empty()) {
        RefusalTone();
        continue;
      }
      typed.pop_back();
    } else if (key >= '0' && key <= '9') {
      // A number longer than its field would be cut on storing; refuse the digit instead.
      if (typed.size() >= statistic.room) {
        RefusalTone();
        continue;
      }
      typed += static_cast<char>(key);
    } else {
      continue;
    }
    BlankValueArea(y);
    ui::WriteText(gfx::LIGHTCYAN, kValueX, y, typed);
    gfx::moveto(kValueX, y);
  }
}

}  // namespace

std::string ChooseTeamForStats() {
  ui::SetTextStyle(ui::TextStyle::Screen);
  ui::WritePrompt(gfx::CYAN,
                  {"Use mouse to select a team -- if a team is not listed, then the statistics "
                   "for that team have been ",
                   "updated recently -- Click on \"EXIT\" to end updating stats -- Click on "
                   "\"RESTORE\" to reset the",
                   "update flag for all the teams ......."});
  const season::TeamList names = season::ReadTeamList();
  const season::League league = season::LeagueOf(names);
  const TeamScreen& screen = TeamScreenOf(league);
  for (const TeamColumn& column : screen.columns)
    ui::WriteText(gfx::LIGHTCYAN, column.heading_x, kTeamHeadingY, column.heading);

  const season::TeamFlags due = season::TeamsDueForStatistics(league);
  for (int code = 1; code <= league.team_count; ++code) {
    if (!due[code]) continue;
    ui::Draw(TeamButton(code, screen));
  }

  // Every name is written in black: a team without a button is invisible on the background.
  for (int code = 1; code <= league.team_count; ++code)
    ui::WriteText(gfx::BLACK, ColumnOfTeam(code, screen).stats_name_x,
                  TeamNameY(RowOfTeam(code, screen)), names[code]);
  ui::Draw(screen.exit);
  ui::Draw(screen.restore);

  std::string result;
  while (result.empty()) {
    const platform::MouseReading click = ui::WaitForScreenClick();
    if (ui::Hits(screen.exit, click.x, click.y)) {
      result = "exit";
    } else if (ui::Hits(screen.restore, click.x, click.y)) {
      result = "restore";
    } else if (const std::optional<int> code = TeamAt(click.x, click.y, screen)) {
      if (season::TeamsDueForStatistics(league)[*code]) result = "edit" + std::to_string(*code);
    }
  }
  gfx::clearviewport();
  return result;
}

void EditTeamStats(const std::string& team_code) {
  // A code without a record would otherwise edit whichever record happens to be current.
  const std::optional<season::TeamStatistics> stored =
      season::ReadTeamStatistics(season::WholeValue(team_code));
  if (!stored) {
    gfx::clearviewport();
    return;
  }
  season::TeamStatistics team = *stored;
  std::array<Statistic, season::kStatisticCount> statistics;
  for (size_t k = 0; k < statistics.size(); ++k) {
    statistics[k].value = team.values[k];
    statistics[k].room = team.digit_room[k];
  }
  const std::string& name = team.name;

  gfx::clearviewport();
  ui::SetTextStyle(ui::TextStyle::Screen);
  ui::WriteText(gfx::LIGHTGRAY, 192, 0, "Stats for:");
  ui::WriteText(gfx::LIGHTCYAN, 275, 0, name);
  ui::WriteText(gfx::YELLOW, 88, 14,
                "Enter new statistic or press \"ENTER\" to accept current statistic.");
  ui::WriteText(gfx::YELLOW, 88, 28,
                "Press \"ESC\" to exit this team without saving new statistics.");

  const std::array<std::string, season::kStatisticCount> labels = season::ReadStatisticLabels();
  for (size_t k = 0; k < statistics.size(); ++k) {
    const int y = StatisticY(kFirstStatisticRow + static_cast<int>(k));
    const std::string& label = labels[k];
    ui::WriteText(gfx::CYAN, 0, y, label.empty() ? label : label.substr(0, label.size() - 1));
    ui::WriteText(gfx::CYAN, kValueX, y, statistics[k].value);
    gfx::moveto(kValueX, y);
    if (!EditRow(statistics[k], y)) {
      gfx::clearviewport();
      return;
    }
  }

  static constexpr ui::TextAt kQuestion[] = {{.x = 240, .y = 120, .text = "Save this data ???"}};
  const bool save = AskYesOrNo(kQuestion);
  gfx::clearviewport();
  if (save) {
    // A value accepted unchanged is already in the record; storing it again could only fail
    // (a blank numeric field does not read as a number) and, through the table's sticky error,
    // lose the whole save.
    std::array<bool, season::kStatisticCount> replaced{};
    for (size_t k = 0; k < statistics.size(); ++k) {
      team.values[k] = statistics[k].value;
      replaced[k] = statistics[k].replaced;
    }
    season::StoreTeamStatistics(team, replaced);
  }
  gfx::clearviewport();
}

}  // namespace entry
