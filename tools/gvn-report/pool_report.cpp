/*
 * Reads a season directory into one PoolReport and supplies the rankings, records and short texts
 * that the page prints from it. ReadPoolReport sets the week and the games first, since Score
 * reads both, then scores the computer and the members through the same helper, and reads the pool
 * formats last, when the list of entrants is complete. A table that does not open ends the reading
 * with an exception, while a pick table that is not there leaves its entrant listed with empty
 * results. The functions after it only read what they are given, so they can be called in any
 * order once the report is filled.
 */
#include "tools/gvn-report/pool_report.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <stdexcept>

#include "season/users.h"
#include "tools/gvn-report/format_section.h"
#include "storage/dbf_table.h"
#include "tools/common/table_check.h"

namespace gvn_report {
namespace {

// The table looked at through the engine's quiet open first, so that a damaged one is the reason
// the page cannot be made rather than the screens' code line in the page.
void CheckReadable(const std::string& table) {
  if (const std::string unreadable = tools::UnreadableTable(table); !unreadable.empty())
    throw std::runtime_error(unreadable);
}

// Every pick of a table, or the reason the page cannot be made when the table does not open.
std::vector<season::Pick> ReadPicksOf(const std::string& table) {
  CheckReadable(table);
  return season::ReadPicks(table);
}

// Needs report.week_code to be set. The week's own picks are set aside in table order for the
// grid, while both scorers get the whole list.
void Score(Entrant& entrant, std::vector<season::Pick> picks, const PoolReport& report,
           const season::GamesByWeek& games) {
  for (const season::Pick& pick : picks)
    if (pick.week == report.week_code) entrant.week_picks.push_back(pick);
  entrant.week = season::ScoreWeek(picks, report.week_code, games);
  entrant.season = season::ScoreSeason(picks, games);
}

}  // namespace

std::optional<double> Record::share() const {
  // Pushes alone, as in 0-0-3, give no share rather than a share of 0, which would rank the
  // entrant level with one who lost everything.
  if (decided() == 0) return std::nullopt;
  return static_cast<double>(wins) / decided();
}

Record RecordOf(const season::Tally& tally, int first, int count) {
  Record record;
  for (int category = first; category < first + count; ++category) {
    record.wins += tally.Count(category, season::Outcome::Win);
    record.losses += tally.Count(category, season::Outcome::Loss);
    record.pushes += tally.Count(category, season::Outcome::Push);
  }
  return record;
}

std::string RecordText(const Record& record) {
  return std::to_string(record.wins) + "-" + std::to_string(record.losses) + "-" + std::to_string(record.pushes);
}

std::string ShareText(const Record& record) {
  if (record.decided() == 0) return "-";
  // Tenths of a percent, a half rounded up, in whole numbers so that no share lands on the
  // wrong side of a half (1 of 80 is 1.3%).
  const int64_t decided = record.decided();
  // Adding half of the divisor before the division rounds it: 1 of 80 gives (2000 + 80) / 160 = 13
  // tenths, 2 of 3 gives (4000 + 3) / 6 = 667, shown as 66.7%.
  const int64_t tenths = (int64_t{record.wins} * 2000 + decided) / (2 * decided);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

int SeasonYearOf(const std::string& update_text, int this_year) {
  int month = 0, day = 0, year = 0;
  char end = 0;
  // The %c after the year is there to catch anything that follows: "09/05/2024" fills all four
  // fields, the last with the 2 after "20", and is refused because the count is not 3.
  if (std::sscanf(update_text.c_str(), "%2d/%2d/%2d%c", &month, &day, &year, &end) != 3) return 0;
  if (month < 1 || month > 12 || day < 1 || day > 31 || this_year < 100) return 0;
  // With 2024 as this year, "09/05/99" first becomes 2099, lies ahead and drops to 1999;
  // "01/12/24" stays 2024 and the month then makes it season 2023.
  int full = this_year - (this_year % 100) + year;
  if (full > this_year) full -= 100;
  return month <= 2 ? full - 1 : full;
}

PoolReport ReadPoolReport(const std::string& week_code) {
  PoolReport report;
  report.week_code = week_code;
  // Before the schedule is read, which leaves it as it is but may close it with today's date.
  if (storage::OpenedTable schedule = storage::TryOpen(season::kScheduleFile); schedule.table) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    report.season_year = SeasonYearOf(schedule.table->LastUpdateText(), local.tm_year + 1900);
    schedule.table->Close();
  }
  report.teams = season::ReadTeamList();
  // The year's reading above passes over a schedule that does not open; here the same trouble
  // stops the report.
  CheckReadable(season::kScheduleFile);
  report.games = season::ReadGames();
  for (const season::Game& game : report.games)
    if (game.week == week_code) report.week_games.push_back(game);
  const season::GamesByWeek games(report.games);

  // This reference points into the vector and may dangle after the next emplace_back, so the
  // computer is finished before any member is added.
  Entrant& computer = report.entrants.emplace_back();
  computer.name = computer.results_name = "Computer";
  computer.computer = true;
  computer.has_table = storage::FileExists(season::kCompPicksFile);
  if (computer.has_table) Score(computer, ReadPicksOf(season::kCompPicksFile), report, games);

  for (const season::User& user : season::ReadUsers()) {
    Entrant& member = report.entrants.emplace_back();
    member.name = user.name;
    member.file_key = user.file_key;
    member.results_name = season::ResultsName(user.name);
    member.has_table = season::PickTableExists(user.file_key);
    if (member.has_table) Score(member, ReadPicksOf(season::PickTableName(user.file_key)), report, games);
  }
  // The format standings follow the order of the entrants, so the list must be complete by now.
  ReadFormats(report);
  return report;
}

std::vector<size_t> StandingsOrder(const std::vector<Entrant>& entrants) {
  std::vector<size_t> order(entrants.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // The sort has to be stable: entrants equal in all the tests below keep the order of the list.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const Record ra = AllPicks(entrants[a].season.totals), rb = AllPicks(entrants[b].season.totals);
    const std::optional<double> sa = ra.share(), sb = rb.share();
    // An entrant with a decided pick goes before one without; two without any fall through with
    // equal wins and losses and stay as they were.
    if (sa.has_value() != sb.has_value()) return sa.has_value();
    if (sa && *sa != *sb) return *sa > *sb;
    if (ra.wins != rb.wins) return ra.wins > rb.wins;
    // Decides only between entrants without a win, such as 0-3 before 0-5: with equal shares and
    // equal wins above zero the losses are equal too.
    return ra.losses < rb.losses;
  });
  return order;
}

std::vector<int32_t> RunningRecord(const Entrant& entrant, int last_week) {
  std::vector<int32_t> running;
  int32_t sum = 0;
  // A week without decided picks repeats the sum before it, so positions stay in step with the
  // weeks: 3-1 and then 2-4 gives 2, 0.
  for (int week = 1; week <= last_week && week <= season::kSeasonWeeks; ++week) {
    const Record record = AllPicks(entrant.season.weeks[static_cast<size_t>(week - 1)].tally);
    sum += record.wins - record.losses;
    running.push_back(sum);
  }
  return running;
}

int LastScoredWeek(const std::vector<Entrant>& entrants) {
  int last = 0;
  for (const Entrant& entrant : entrants)
    for (int week = 1; week <= season::kSeasonWeeks; ++week) {
      const Record record = AllPicks(entrant.season.weeks[static_cast<size_t>(week - 1)].tally);
      // Pushes count here although they leave the running record unchanged; a week of pushes alone
      // still extends the chart.
      if (record.decided() + record.pushes > 0) last = std::max(last, week);
    }
  return last;
}

std::string RatingText(const std::string& star) {
  const std::string rating = storage::Trim(star);
  if (rating == season::kStarPlain) return "pick";
  if (rating == season::kStarUnrated) return "not rated";
  if (rating.size() == 1 && rating[0] >= '1' && rating[0] <= '4') {
    std::string stars;
    for (char n = '1'; n <= rating[0]; ++n) stars += "\u2605";
    return stars;
  }
  return {};
}

std::string SpreadPickText(const season::Pick& pick, const season::TeamList& teams) {
  // A code that is neither team of the game, a blank one included, counts as no pick made.
  if (pick.ats_pick != pick.home && pick.ats_pick != pick.visitor) return {};
  const std::optional<std::string> name = season::TeamNameOf(teams, pick.ats_pick);
  return name ? storage::Trim(season::ShortName(*name)) : std::string();
}

std::string TotalPickText(const season::Pick& pick) {
  if (pick.total_pick == season::kPickOver) return "Over";
  if (pick.total_pick == season::kPickUnder) return "Under";
  return {};
}

// PickLine also uses these words as class names and to look up its marks, so a changed word must
// change there and in the style sheet.
std::string OutcomeText(const std::optional<season::PickResult>& result) {
  if (!result) return {};
  switch (result->outcome) {
    case season::Outcome::Win: return "won";
    case season::Outcome::Loss: return "lost";
    case season::Outcome::Push: return "push";
  }
  return {};
}

}  // namespace gvn_report
