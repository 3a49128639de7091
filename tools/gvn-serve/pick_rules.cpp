/*
 * Decides which picks of a week may still change, and applies a posted form to them. LockedPicks
 * gives one flag for each pick, and ApplyPost looks those flags up by the pick's index, so both
 * must get the same picks in the same order. The form is worked into a copy that replaces the
 * caller's picks only after every field has passed.
 */
#include "tools/gvn-serve/pick_rules.h"

#include <algorithm>
#include <charconv>

#include "season/scoring.h"

namespace gvn_serve {
bool HasScore(const season::Game& game) {
  // The game is turned into a pick of itself and put to the scorer, so what counts as played is
  // decided in the scoring code alone.
  return !season::ScorePick(season::PickOfGame(game), &game).unplayed;
}

std::vector<bool> LockedPicks(const std::vector<season::Pick>& picks,
                              const std::vector<season::Game>& week_games, const OpenWeek& week,
                              const GameDays& days, std::time_t now) {
  const bool any_score = std::any_of(week_games.begin(), week_games.end(), HasScore);
  // A set deadline replaces the any-score rule: before it, a score locks just its own game, while
  // without one a single score shuts the whole week. A deadline of 0, which ReadOpenWeek sets for
  // one it cannot parse, is still set and so counts as passed.
  const bool week_shut = week.deadline ? now >= *week.deadline : any_score;
  std::vector<bool> locked;
  for (const season::Pick& pick : picks) {
    const season::Game* game = season::FindGameOfPick(week_games, week.week_code, pick);
    bool shut = week_shut || game == nullptr || HasScore(*game);
    // The day can add a lock but not lift one. A game with no known day, or a date StartOfDay
    // refuses, is left to the other rules.
    if (const auto day = days.find(GameDayKey(pick.week, pick.home, pick.visitor)); day != days.end())
      if (const std::optional<std::time_t> start = StartOfDay(day->second)) shut = shut || now >= *start;
    locked.push_back(shut);
  }
  return locked;
}

std::vector<std::string> TeamChoices(const season::Pick& pick) {
  return {season::kNoPick, pick.home, pick.visitor};
}

std::string FieldName(const char* field, int32_t record) {
  return std::string(field) + "." + std::to_string(record);
}

AppliedPost ApplyPost(const std::vector<std::pair<std::string, std::string>>& posted,
                      std::vector<season::Pick>& picks, const std::vector<bool>& locked) {
  // Which game each record holds is checked before any choice, so a post meant for a game that
  // has left its record is told so rather than that its choices do not fit the game there now.
  std::vector<std::pair<std::string, std::string>> fields = posted;
  std::stable_partition(fields.begin(), fields.end(),
                        [](const auto& field) { return field.first.starts_with("game."); });
  std::vector<season::Pick> changed = picks;
  std::map<std::string, int> seen;
  std::vector<int32_t> touched;
  for (const auto& [name, value] : fields) {
    if (++seen[name] > 1) return {PostResult::BadRequest, "The form holds " + name + " twice."};
    const size_t dot = name.find('.');
    int32_t record = 0;
    // Without a dot this view is empty and the parse fails. The number must fill the rest of the
    // name: "ats.12" gives 12, while "ats.12x" stops early and "ats." has no digits, so both are
    // refused.
    const std::string_view number = std::string_view(name).substr(dot == std::string::npos ? name.size() : dot + 1);
    const auto parsed = std::from_chars(number.data(), number.data() + number.size(), record);
    if (dot == std::string::npos || parsed.ec != std::errc() || parsed.ptr != number.data() + number.size())
      return {PostResult::BadRequest, "The form holds a field this page does not have."};
    const std::string field = name.substr(0, dot);
    const auto at = std::find_if(changed.begin(), changed.end(),
                                 [&](const season::Pick& pick) { return pick.record == record; });
    if (at == changed.end()) return {PostResult::BadRequest, "The form names a game that is not in this week."};
    const size_t index = static_cast<size_t>(at - changed.begin());
    season::Pick& pick = *at;
    touched.push_back(record);
    // One field of a locked game refuses the whole post, even if it repeats the stored choice or
    // is only the "game" field.
    if (locked[index])
      return {PostResult::Locked, "The game " + pick.visitor + " at " + pick.home + " is locked; nothing was saved."};
    auto one_of = [&](const auto& choices) {
      return std::any_of(std::begin(choices), std::end(choices),
                         [&](const auto& choice) { return value == choice; });
    };
    if (field == "game") {
      // The two codes are joined with nothing between them: home "AA" and visitor "BB" must arrive
      // as "AABB".
      if (value != pick.home + pick.visitor)
        return {PostResult::Changed, "The week's games have changed since the page was loaded; nothing was saved."};
    } else if (field == "ats" && one_of(TeamChoices(pick))) {
      pick.ats_pick = value;
    } else if (field == "atsstar" && one_of(kStarChoices)) {
      pick.ats_star = value;
    } else if (field == "ou" && one_of(kTotalChoices)) {
      pick.total_pick = value;
    } else if (field == "oustar" && one_of(kStarChoices)) {
      pick.total_star = value;
    } else {
      return {PostResult::BadRequest, "The form holds a choice the pick box does not offer."};
    }
  }
  // This waits until the loop has put every name in seen. A post with "ats.7" but no "game.7" ends
  // here, and an empty post touches no record and counts as saved.
  for (int32_t record : touched)
    if (!seen.contains(FieldName("game", record)))
      return {PostResult::BadRequest, "The form does not say which game its picks are for."};
  picks = std::move(changed);
  return {};
}

}  // namespace gvn_serve
