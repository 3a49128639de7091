/*
 * Builds one member's view of the open week's pool formats and stores a posted form of one format.
 * ReadFormatView loads the formats and the schedule, marks locked games, and lets FillMemberPicks
 * add the member's stored picks. StoreFormatPost needs a view filled that way for the same member,
 * since its checks compare the posted fields with the picks and locks held there. A form passes
 * the page's own checks first, then goes to the season's store functions with a lock test. Whether
 * it was stored or refused, the picks are then read again, so the view ends with what the tables
 * hold.
 */
#include "tools/gvn-serve/format_entry.h"

#include <algorithm>
#include <map>

#include "season/codes.h"
#include "season/format_tables.h"
#include "tools/gvn-serve/pages.h"
#include "tools/gvn-serve/pick_rules.h"

namespace gvn_serve {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Home code first, then visitor, with nothing between: home 04 and visitor 11 give 0411, the part
// of a field name after its dot.
std::string GameKeyOf(const season::Game& game) { return game.home + game.visitor; }

// The pointer leads into view.games, so it holds only while that vector is not changed. Null means
// the week has no game with these two teams in these places.
FormatGame* GameOf(FormatView& view, const std::string& home, const std::string& visitor) {
  for (FormatGame& game : view.games)
    if (game.game.home == home && game.game.visitor == visitor) return &game;
  return nullptr;
}

// The member's picks of the week out of the tables, with what may still be picked.
void FillMemberPicks(const std::string& member, FormatView& view) {
  // A failed read leaves the picks already in the view as they were and reports through
  // view.error.
  const season::TableRead<season::FormatPicks> read = season::ReadFormatPicks();
  if (!read.ok()) {
    view.error = read.error;
    return;
  }
  const season::FormatPicks& picks = read.value;
  // The same view is filled again after a post, so the earlier picks are cleared first. Otherwise
  // a pick just withdrawn would stay, and the empty() tests below would keep old picks over new
  // ones.
  for (FormatGame& game : view.games) {
    game.straight.clear();
    game.confidence.clear();
    game.points = 0;
  }
  // The first row for a game wins and later ones are passed over. A row whose game is not in the
  // week is skipped.
  for (const season::WinnerPick& pick : picks.straight)
    if (pick.member == member && pick.week == view.week_code)
      if (FormatGame* game = GameOf(view, pick.home, pick.visitor); game && game->straight.empty()) game->straight = pick.team;
  for (const season::WinnerPick& pick : picks.confidence)
    if (pick.member == member && pick.week == view.week_code)
      if (FormatGame* game = GameOf(view, pick.home, pick.visitor); game && game->confidence.empty()) {
        game->confidence = pick.team;
        game->points = pick.points;
      }

  view.survivor.clear();
  view.survivor_used.clear();
  // This week's pick is kept out of this list, so it neither counts towards the run below nor
  // marks its own team as used.
  std::vector<season::SurvivorPick> other_weeks;
  for (const season::SurvivorPick& pick : picks.survivor) {
    if (pick.member != member) continue;
    if (pick.week != view.week_code) {
      other_weeks.push_back(pick);
      view.survivor_used.emplace_back(pick.week, pick.team);
    } else if (view.survivor.empty()) {
      view.survivor = pick.team;
    }
  }
  // Pairs sort by week code first, then by team.
  std::sort(view.survivor_used.begin(), view.survivor_used.end());
  view.survivor_locked = false;
  for (const FormatGame& game : view.games)
    if (!view.survivor.empty() && (game.game.home == view.survivor || game.game.visitor == view.survivor))
      view.survivor_locked = game.locked;
  view.survivor_closed.clear();
  view.survivor_teams.clear();
  const bool season_week = season::IsWeekCode(view.week_code) && !season::IsPreseasonWeekCode(view.week_code);
  // The run is worked out from the other weeks' picks alone, against the whole season's games.
  const season::SurvivorRun run = season::RunOf(other_weeks, view.season_games);
  if (!season_week) {
    // An out_week of 0 means the run has not ended. A run that ended in week 5 closes week 6, as 5
    // < 6, but not week 5 itself, where the pick can still be shown.
    view.survivor_closed = "Survivor picks are made for the season's weeks 01 to 30.";
  } else if (run.out_week != 0 && run.out_week < season::WholeValue(view.week_code)) {
    // With this week's pick locked, neither a reason nor a list of teams is set: survivor_closed
    // and survivor_teams both stay empty.
    view.survivor_closed = "Your survivor run ended in week " + season::SeasonWeekCode(run.out_week) + ".";
  } else if (!view.survivor_locked) {
    const auto used = [&](const std::string& team) {
      return std::any_of(other_weeks.begin(), other_weeks.end(),
                         [&](const season::SurvivorPick& pick) { return pick.team == team; });
    };
    // Teams are offered in schedule order, visitor before home. The team now picked for this week
    // stays on offer while its game is open.
    for (const FormatGame& game : view.games) {
      if (game.locked) continue;
      for (const std::string& team : {game.game.visitor, game.game.home})
        if (!used(team)) view.survivor_teams.push_back(team);
    }
  }

  view.tiebreak.reset();
  for (const season::TiebreakPick& pick : picks.tiebreak)
    if (pick.member == member && pick.week == view.week_code && !view.tiebreak) view.tiebreak = pick.points;
}

// A whole number of one to three digits.
std::optional<int> SmallNumber(const std::string& text) {
  // The length limit also rules out overflow. Signs and spaces are refused, while leading zeros
  // pass: 007 gives 7 and 1000 is refused for its length.
  if (text.empty() || text.size() > 3) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The outcome of a check: status 200 with an empty why lets the post go on, and any other status
// is the HTTP answer, with why as the notice.
struct Checked {
  int status = 200;
  std::string why;
};
// BadForm is for input the page does not offer, Conflict for a well-formed entry that the rules or
// locks refuse.
Checked BadForm(std::string why) { return {400, std::move(why) + " Nothing was saved."}; }
Checked Conflict(std::string why) { return {409, std::move(why) + " Nothing was saved."}; }

std::string GameText(const season::TeamList& teams, const season::Game& game) {
  return ShortNameOf(teams, game.visitor) + " at " + ShortNameOf(teams, game.home);
}

// A straight or confidence form as the week's entry, the stored picks of locked games kept.
Checked WinnerEntry(const std::map<std::string, std::string>& posted, bool confidence,
                    const std::string& member, const season::TeamList& teams, const FormatView& view,
                    std::vector<season::WinnerPick>& entry) {
  const std::string prefix = confidence ? "confidence." : "straight.";
  // Field names are checked before any value is used, so an unknown field or game refuses the
  // whole form. Points fields pass only on a confidence form.
  for (const auto& [name, value] : posted) {
    if (name == "format") continue;
    const bool points = confidence && name.starts_with("points.");
    if (!name.starts_with(prefix) && !points) return BadForm("The form holds a field this page does not have.");
    const std::string key = name.substr(name.find('.') + 1);
    if (std::none_of(view.games.begin(), view.games.end(), [&](const FormatGame& game) { return GameKeyOf(game.game) == key; }))
      return BadForm("The form names a game that is not in week " + view.week_code + ".");
  }
  const int count = static_cast<int>(view.games.size());
  for (const FormatGame& game : view.games) {
    const std::string key = GameKeyOf(game.game);
    // Starting from the stored pick is what keeps it when the field is absent, as it is for a
    // disabled control.
    std::string team = confidence ? game.confidence : game.straight;
    int points = confidence ? game.points : 0;
    if (const auto found = posted.find(prefix + key); found != posted.end()) {
      const std::string& value = found->second;
      if (value != season::kNoPick && value != game.game.home && value != game.game.visitor)
        return BadForm("The form names a team that does not play in " + GameText(teams, game.game) + ".");
      team = value == season::kNoPick ? "" : value;
    }
    if (const auto found = posted.find("points." + key); confidence && found != posted.end()) {
      const std::optional<int> number = SmallNumber(found->second);
      // Zero passes here because it stands for no number. The upper limit is the week's count of
      // games: with 14 games, 15 is refused. Two games sharing a number are not compared here; the
      // entry goes on to StoreWinnerEntry.
      if (!number || *number > count)
        return BadForm("The confidence numbers are 1 to " + std::to_string(count) + ".");
      points = *number;
    }
    // A locked game may be posted as long as it matches the stored pick and number. The pairing of
    // team and number is tested for open games only, so an old locked pick cannot block the rest
    // of the form.
    if (game.locked) {
      if (team != (confidence ? game.confidence : game.straight) || points != (confidence ? game.points : 0))
        return Conflict(GameText(teams, game.game) + " is locked: its pick cannot change.");
    } else if (confidence && !team.empty() && points == 0) {
      return Conflict(GameText(teams, game.game) + " is picked without its confidence number.");
    } else if (confidence && team.empty() && points != 0) {
      return Conflict(GameText(teams, game.game) + " has a confidence number but no winner picked.");
    }
    // The entry holds the week's full set of picks, kept and changed alike. A game without a pick
    // adds no row, so clearing them all gives an empty entry.
    if (!team.empty()) entry.push_back({member, view.week_code, game.game.home, game.game.visitor, team, points});
  }
  return {};
}

// The one field a survivor or tiebreak form holds besides its format.
Checked OnlyField(const std::map<std::string, std::string>& posted, const std::string& field) {
  for (const auto& [name, value] : posted)
    if (name != "format" && name != field) return BadForm("The form holds a field this page does not have.");
  return {};
}

// The refusals of a survivor pick or a tiebreak guess that a member meets on the page (a game
// that locked after the page was loaded, a team picked in another tab), said with the teams'
// names; the season's rules refuse the same entries in their own words as well.
Checked SurvivorConflict(const FormatView& view, const season::TeamList& teams, const std::string& team) {
  // Clearing the pick or posting the same team again needs no message from here. A change away
  // from a locked pick is left to StoreSurvivorEntry, which is given the lock test.
  if (team.empty() || team == view.survivor || view.survivor_locked) return {};
  for (const FormatGame& game : view.games)
    if (game.locked && (game.game.home == team || game.game.visitor == team))
      return Conflict(GameText(teams, game.game) + " is locked: the " + ShortNameOf(teams, team) +
                      " can no longer be picked.");
  for (const auto& [week, used] : view.survivor_used)
    if (used == team)
      return Conflict("You picked the " + ShortNameOf(teams, team) + " in week " + week +
                      ": each team can be picked once a season.");
  return {};
}

// An unchanged guess passes even when locked, and two empty optionals count as equal, so posting
// no guess where none was stored is no conflict.
Checked TiebreakConflict(const FormatView& view, const season::TeamList& teams, std::optional<int> points) {
  if (!view.tiebreak_locked || points == view.tiebreak || !view.tiebreak_game) return {};
  return Conflict("The tiebreak game, " + GameText(teams, view.games[*view.tiebreak_game].game) +
                  ", is locked: its guess cannot change.");
}

// Turns a reason from the season's rules into a sentence for the page. Only a first letter a to z
// is raised; other text keeps its start.
std::string Sentence(std::string why) {
  if (!why.empty() && why[0] >= 'a' && why[0] <= 'z') why[0] = static_cast<char>(why[0] - 'a' + 'A');
  return why + ".";
}

}  // namespace

FormatView ReadFormatView(const std::string& member, const OpenWeek& week, const GameDays& days,
                          std::time_t now) {
  FormatView view;
  view.week_code = week.week_code;
  const season::TableRead<season::FormatSet> formats = season::ReadSeasonFormats();
  if (!formats.ok()) {
    view.error = formats.error;
    return view;
  }
  view.formats = formats.value;
  // With no format on besides the picks against the spread, the view goes back without games, and
  // the schedule and pick tables are not read.
  if (view.formats == season::FormatSet()) return view;
  view.season_games = season::ReadGames();
  std::vector<season::Game> week_games;
  for (const season::Game& game : view.season_games)
    if (game.week == week.week_code) week_games.push_back(game);
  // LockedPicks works on picks, so each game is turned into one. Its answers are read by position,
  // which ties locked[g] to week_games[g].
  std::vector<season::Pick> as_picks;
  for (const season::Game& game : week_games) as_picks.push_back(season::PickOfGame(game));
  const std::vector<bool> locked = LockedPicks(as_picks, week_games, week, days, now);
  for (size_t g = 0; g < week_games.size(); ++g) view.games.push_back(FormatGame{week_games[g], locked[g], "", "", 0});
  view.kickoff = KickoffOfDays(days);
  if (const season::Game* last = season::TiebreakGame(week_games, view.kickoff)) {
    // The pointer leads into week_games, so its distance from the start is the index: the third
    // game gives 2. The same index fits view.games, which was filled in the same order.
    view.tiebreak_game = static_cast<size_t>(last - week_games.data());
    view.tiebreak_locked = locked[*view.tiebreak_game];
  }
  // This comes last because it needs the games, their locks and the season's games already in the
  // view.
  FillMemberPicks(member, view);
  return view;
}

bool IsFormatPost(const Fields& fields) {
  return std::any_of(fields.begin(), fields.end(), [](const auto& field) { return field.first == "format"; });
}

int StoreFormatPost(const Fields& fields, const std::string& member, const season::TeamList& teams,
                    FormatView& view) {
  std::map<std::string, std::string> posted;
  Checked checked;
  // emplace keeps the first value of a repeated name and reports the clash, so a form with two
  // values for one field is refused rather than one being chosen.
  for (const auto& [name, value] : fields)
    if (!posted.emplace(name, value).second) checked = BadForm("The form holds " + name + " twice.");
  const std::optional<season::Format> format = season::FormatNamed(posted["format"]);
  view.posted = format;
  // A table that could not be read earlier stops the post here, before stored picks that may be
  // missing from the view are compared with the form.
  if (checked.status == 200 && !view.error.empty()) checked = {500, "Nothing was saved: " + view.error + "."};
  if (checked.status == 200 && (!format || *format == season::Format::Ats || !view.formats.Has(*format)))
    checked = BadForm(format == season::Format::Ats
                          ? "The picks against the spread are saved with the Save picks button, not a pool format's form."
                          : "The form names a pool format this season does not play.");

  // A game that is not in the view, or belongs to another week, counts as locked. The week is
  // tested too because the same two teams can meet in the same places in another week, and GameOf
  // looks only at the teams.
  const season::LockTest locked = [&view](const season::Game& game) {
    const FormatGame* found = GameOf(view, game.home, game.visitor);
    return found == nullptr || game.week != view.week_code || found->locked;
  };
  season::StoredEntry stored;
  if (checked.status == 200) {
    switch (*format) {
      case season::Format::Straight:
      case season::Format::Confidence: {
        std::vector<season::WinnerPick> entry;
        checked = WinnerEntry(posted, *format == season::Format::Confidence, member, teams, view, entry);
        if (checked.status == 200) {
          std::vector<season::Game> week_games;
          for (const FormatGame& game : view.games) week_games.push_back(game.game);
          stored = season::StoreWinnerEntry(*format, member, view.week_code, entry, week_games, locked);
        }
        break;
      }
      case season::Format::Survivor: {
        checked = OnlyField(posted, "survivor");
        // An absent field leaves the stored team in place, and the entry is then stored with it
        // unchanged.
        std::string team = view.survivor;
        if (const auto found = posted.find("survivor"); checked.status == 200 && found != posted.end()) {
          team = found->second == season::kNoPick ? "" : found->second;
          if (!team.empty() && std::none_of(view.games.begin(), view.games.end(), [&](const FormatGame& game) {
                return game.game.home == team || game.game.visitor == team;
              }))
            checked = BadForm("The form names a team that does not play in week " + view.week_code + ".");
        }
        if (checked.status == 200) checked = SurvivorConflict(view, teams, team);
        if (checked.status == 200)
          stored = season::StoreSurvivorEntry(member, view.week_code, team, view.season_games, locked);
        break;
      }
      case season::Format::Tiebreak: {
        checked = OnlyField(posted, "tiebreak");
        std::optional<int> points = view.tiebreak;
        if (const auto found = posted.find("tiebreak"); checked.status == 200 && found != posted.end()) {
          // An empty value withdraws the guess, while text that is not a number of one to three
          // digits is refused. Both give nullopt, so the next line tells them apart by the posted
          // text.
          points = found->second.empty() ? std::nullopt : SmallNumber(found->second);
          if (!found->second.empty() && !points)
            checked = BadForm("The tiebreak is a whole number of points from 0 to " +
                              std::to_string(season::kMaxTiebreakPoints) + ".");
        }
        if (checked.status == 200) checked = TiebreakConflict(view, teams, points);
        if (checked.status == 200) {
          std::vector<season::Game> week_games;
          for (const FormatGame& game : view.games) week_games.push_back(game.game);
          stored = season::StoreTiebreakEntry(member, view.week_code, points, week_games, locked, view.kickoff);
        }
        break;
      }
      // Never reached with this format, which was refused above.
      case season::Format::Ats: break;
    }
  }
  // stored is looked at only while the status is 200, which means a store call was made. A refusal
  // by the rules becomes 409, a failed write 500.
  if (checked.status == 200 && stored.result == season::EntryResult::Refused)
    checked = Conflict(Sentence(stored.why));
  else if (checked.status == 200 && stored.result == season::EntryResult::NotStored)
    checked = {500, "Nothing was saved: " + stored.why + "."};

  // Done after refusals too, and after the checks, which needed the picks as they stood before the
  // post.
  FillMemberPicks(member, view);
  view.refused = checked.status != 200;
  view.notice = view.refused ? checked.why : "saved";
  return checked.status;
}

}  // namespace gvn_serve
