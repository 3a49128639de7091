// The pool formats' rules: the list of formats on, straight and confidence scoring, entries
// taken and refused, survivor runs, the tiebreak and the weekly winners. Tables of cases.
#include "season/formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/season/scored_game.h"

namespace season {
namespace {

// Runs the format rules on games and picks held in memory, with no table files involved. Most
// tests walk a list of named cases, build the input for one, call the rule and compare its result.
// The entry functions take the stored table, one member's new entry, the games and a lock test,
// and give back either the whole new table or a refusal; the input table is left as it was, so the
// cases can share it. Scores, runs and winners are worked out from the same kinds of picks and
// games.
const LockTest kNothingLocked;

// Names are matched in lower case only, blanks around them are dropped, and an empty item is
// refused wherever it stands, so "straight," fails just as "" does. The text written back follows
// the fixed order of the formats, not the order typed.
TEST(FormatList, ParsesNamesWithAtsAlwaysOn) {
  struct Case {
    const char* text;
    const char* formats;  // as FormatListText writes them; null when refused
  } cases[] = {
      {"ats", "ats"},
      {"straight", "ats,straight"},
      {"tiebreak,confidence", "ats,confidence,tiebreak"},
      {" survivor , ats ,straight ", "ats,straight,survivor"},
      {"ats,straight,confidence,survivor,tiebreak", "ats,straight,confidence,survivor,tiebreak"},
      {"", nullptr},
      {"straight,,survivor", nullptr},
      {"straight,", nullptr},
      {"Straight", nullptr},
      {"pickem", nullptr},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<FormatSet> formats = ParseFormatList(c.text, error);
    if (c.formats == nullptr) {
      EXPECT_FALSE(formats) << c.text;
      // A refusal has to come with a text, since the empty optional alone does not say what was
      // wrong.
      EXPECT_FALSE(error.empty()) << c.text;
    } else {
      ASSERT_TRUE(formats) << c.text << ": " << error;
      EXPECT_EQ(FormatListText(*formats), c.formats);
    }
  }
  FormatSet formats;
  // Turning ats off has no effect: the set keeps it on.
  formats.Set(Format::Ats, false);
  EXPECT_TRUE(formats.Has(Format::Ats));
}

// One pick of the 01-17 game, against the scores; a straight pick and the confidence it scores
// with 5 points.
TEST(WinnerScoring, OnePickAgainstItsGame) {
  // A score of 00-00 counts as not played yet, while 00-07 is a real result. That is why the
  // shutout case scores and the "no score yet" case gives an empty record.
  struct Case {
    const char* name;
    const char* home_score;
    const char* visitor_score;
    const char* team;
    Record straight;
    int confidence;
  } cases[] = {
      {"home wins, home picked", "24", "17", "01", {1, 0, 0}, 5},
      {"home wins, visitor picked", "24", "17", "17", {0, 1, 0}, 0},
      {"visitor wins, visitor picked", "03", "10", "17", {1, 0, 0}, 5},
      {"a tie is a push, and no confidence", "20", "20", "01", {0, 0, 1}, 0},
      {"a shutout counts", "00", "07", "17", {1, 0, 0}, 5},
      {"no score yet counts nowhere", "00", "00", "01", {0, 0, 0}, 0},
      {"a team not in the game counts nowhere", "24", "17", "05", {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    const std::vector<Game> games{G("03", "01", "17", c.home_score, c.visitor_score)};
    const GamesByWeek index(games);
    const std::vector<WinnerPick> picks{{"AAAAAAAA", "03", "01", "17", c.team, 5}};
    // The same picks go to both scorers: the straight one ignores the 5 points, the confidence one
    // adds them only for a right team.
    EXPECT_EQ(ScoreStraight(picks, index), c.straight) << c.name;
    EXPECT_EQ(ScoreConfidence(picks, index), c.confidence) << c.name;
  }
}

TEST(WinnerScoring, AWeekOfPicksAndAGameGoneFromTheSchedule) {
  // 04-20 is given no score, so it stands for a game still to be played.
  const std::vector<Game> games{G("05", "01", "17", "24", "17"), G("05", "02", "18", "10", "13"),
                                G("05", "03", "19", "14", "14"), G("05", "04", "20")};
  const GamesByWeek index(games);
  const std::vector<WinnerPick> picks{
      {"AAAAAAAA", "05", "01", "17", "01", 4},  // right
      {"AAAAAAAA", "05", "02", "18", "02", 3},  // wrong
      {"AAAAAAAA", "05", "03", "19", "19", 2},  // tie
      {"AAAAAAAA", "05", "04", "20", "04", 1},  // not played yet
      {"AAAAAAAA", "05", "06", "21", "06", 5},  // no such game
      {"AAAAAAAA", "04", "01", "17", "01", 5},  // another week's, that game is not in week 4
  };
  // Only the first three picks meet a played game: 01 won, 02 lost and 03-19 was tied, hence
  // 1-1-1.
  EXPECT_EQ(ScoreStraight(picks, index), (Record{1, 1, 1}));
  // Only the right pick adds its number, 4; the 3 on the loser and the 2 on the tie add nothing.
  EXPECT_EQ(ScoreConfidence(picks, index), 4);
}

// A member's entries for week 02 of three games, over a table holding another member's picks
// and the member's earlier picks of the week; the game 01-17 is locked.
TEST(WinnerEntry, TakenAndRefused) {
  // Three games make the valid confidence numbers 1 to 3.
  const std::vector<Game> week{G("02", "01", "17"), G("02", "02", "18"), G("02", "03", "19")};
  const LockTest first_locked = [](const Game& game) { return game.home == "01"; };
  // Rows 1 and 2 are what an entry by AAAAAAAA for week 02 replaces; rows 0 and 3 must survive it,
  // and the checks below look for them by these indexes.
  const std::vector<WinnerPick> table{
      {"BBBBBBBB", "02", "01", "17", "17", 1},
      {"AAAAAAAA", "02", "01", "17", "01", 3},
      {"AAAAAAAA", "02", "02", "18", "18", 2},
      {"AAAAAAAA", "01", "01", "16", "01", 3},
  };
  // This repeats row 1 of the table, team 01 with number 3. An entry has to carry it unchanged,
  // since both a different value and its absence count as a change to a locked pick.
  const WinnerPick locked_as_stored{"", "", "01", "17", "01", 3};
  struct Case {
    const char* name;
    std::vector<WinnerPick> entry;
    // Says whether the numbers count. When false, the entry is a straight one and a 3 used twice
    // does no harm.
    bool confidence;
    bool taken;
  } cases[] = {
      {"the locked pick resent, the others renumbered",
       {locked_as_stored, {"", "", "02", "18", "02", 1}, {"", "", "03", "19", "19", 2}}, true, true},
      {"a game left without a pick", {locked_as_stored, {"", "", "03", "19", "03", 2}}, true, true},
      {"a game sent without a team", {locked_as_stored, {"", "", "02", "18", "", 0}, {"", "", "03", "19", "03", 2}}, true, true},
      {"the locked pick left out of the form keeps nothing: refused", {}, true, false},
      {"the same number twice", {locked_as_stored, {"", "", "02", "18", "02", 1}, {"", "", "03", "19", "19", 1}}, true, false},
      {"a number the locked game holds", {locked_as_stored, {"", "", "02", "18", "02", 3}}, true, false},
      {"a number above the week's games", {locked_as_stored, {"", "", "02", "18", "02", 4}}, true, false},
      {"no number", {locked_as_stored, {"", "", "02", "18", "02", 0}}, true, false},
      {"a locked game's team changed", {{"", "", "01", "17", "17", 3}}, true, false},
      {"a locked game's number changed", {{"", "", "01", "17", "01", 1}}, true, false},
      {"a game of another week", {locked_as_stored, {"", "", "01", "16", "01", 1}}, true, false},
      {"a team not in its game", {locked_as_stored, {"", "", "02", "18", "05", 1}}, true, false},
      {"a game picked twice", {locked_as_stored, {"", "", "02", "18", "02", 1}, {"", "", "02", "18", "18", 2}}, true, false},
      {"straight ignores the numbers", {locked_as_stored, {"", "", "02", "18", "02", 3}, {"", "", "03", "19", "03", 3}}, false, true},
  };
  for (const Case& c : cases) {
    const Entry<std::vector<WinnerPick>> entry =
        EnterWinnerPicks(table, "AAAAAAAA", "02", c.entry, week, first_locked, c.confidence);
    EXPECT_EQ(entry.taken(), c.taken) << c.name << ": " << entry.refusal;
    if (!entry.taken()) {
      // A refusal hands back no picks at all, so there is no half-changed table that could be
      // stored by mistake.
      EXPECT_TRUE(entry.picks.empty()) << c.name;
      continue;
    }
    // The other member's pick and the member's other week stay first, then the entry's picks.
    std::vector<WinnerPick> picked;
    // A game sent with an empty team means no pick, so it is left out of the expected rows.
    for (const WinnerPick& pick : c.entry)
      if (!pick.team.empty()) picked.push_back(pick);
    // This must be an ASSERT, because the lines below index into the picks.
    ASSERT_EQ(entry.picks.size(), 2 + picked.size()) << c.name;
    EXPECT_EQ(entry.picks[0], table[0]);
    EXPECT_EQ(entry.picks[1], table[3]);
    for (size_t i = 0; i < picked.size(); ++i) {
      const WinnerPick& stored = entry.picks[2 + i];
      EXPECT_EQ(stored.member, "AAAAAAAA");
      EXPECT_EQ(stored.week, "02");
      EXPECT_EQ(stored.team, picked[i].team);
      // A straight entry is stored with 0 points whatever number was sent.
      EXPECT_EQ(stored.points, c.confidence ? picked[i].points : 0) << c.name;
    }
  }
}

// A game taken from the schedule after the picks leaves the week with fewer games: a locked
// game's number, now above N, is kept, and the week's open picks can still be changed.
TEST(WinnerEntry, ALockedNumberAboveAShrunkenWeekIsKept) {
  // With two games left, N is 2, yet the stored pick on the locked 01-17 still holds 3.
  const std::vector<Game> week{G("02", "01", "17"), G("02", "02", "18")};  // 03-19 removed
  const LockTest first_locked = [](const Game& game) { return game.home == "01"; };
  const std::vector<WinnerPick> table{{"AAAAAAAA", "02", "01", "17", "01", 3}, {"AAAAAAAA", "02", "02", "18", "18", 2}};
  // The 3 is accepted here only because it equals the stored number of a locked game; the same 3
  // on the open 02-18 is refused at the end of the test.
  const WinnerPick kept{"", "", "01", "17", "01", 3};
  const Entry<std::vector<WinnerPick>> taken = EnterWinnerPicks(
      table, "AAAAAAAA", "02", std::vector<WinnerPick>{kept, {"", "", "02", "18", "02", 1}}, week, first_locked, true);
  ASSERT_TRUE(taken.taken()) << taken.refusal;
  // The locked row comes back untouched, while 02-18 changes from team 18 with 2 to team 02 with
  // 1.
  EXPECT_EQ(taken.picks, (std::vector<WinnerPick>{{"AAAAAAAA", "02", "01", "17", "01", 3},
                                                  {"AAAAAAAA", "02", "02", "18", "02", 1}}));
  // An open game still takes only 1 to N.
  EXPECT_FALSE(EnterWinnerPicks(table, "AAAAAAAA", "02", std::vector<WinnerPick>{kept, {"", "", "02", "18", "02", 3}},
                                week, first_locked, true)
                   .taken());
}

// The lock test passed in holds no function, so the 21-20 score alone must lock the game. The
// entry is a straight one, so its number 0 cannot be the reason for the refusal.
TEST(WinnerEntry, APlayedGameIsLockedWithoutALockTest) {
  const std::vector<Game> week{G("02", "01", "17", "21", "20"), G("02", "02", "18")};
  const Entry<std::vector<WinnerPick>> entry = EnterWinnerPicks(
      {}, "AAAAAAAA", "02", std::vector<WinnerPick>{{"", "", "01", "17", "01", 0}}, week,
      kNothingLocked, false);
  EXPECT_FALSE(entry.taken());
}

// Weeks 1-6 of three teams' games; week 6 is still being played (01-17 has its score).
std::vector<Game> SurvivorSeason() {
  // The scores give the cases below their outcomes. The long winning run is 01 by 20-10, 18 by
  // 24-3, 19 by 9-6 as visitor, 02 by 28-27 and 17 by 20-3.
  return {
      G("01", "01", "17", "20", "10"), G("01", "02", "18", "10", "20"), G("01", "03", "19", "07", "07"),
      G("02", "17", "01", "13", "27"), G("02", "18", "02", "24", "03"), G("02", "19", "03", "30", "06"),
      G("03", "01", "18", "17", "14"), G("03", "02", "19", "06", "09"),  // 03 and 17 have a bye
      G("04", "01", "19", "10", "31"), G("04", "02", "17", "28", "27"), G("04", "03", "18", "14", "21"),
      G("05", "17", "02", "20", "03"), G("05", "18", "03", "16", "17"), G("05", "19", "01", "22", "24"),
      G("06", "01", "17", "10", "21"), G("06", "02", "18"), G("06", "03", "19"),
  };
}

// A run starts with the week of the member's first regular-season pick, so joining in week 5
// leaves no missed weeks behind. Week 6 is still open: having no pick there is not yet a miss, but
// a pick of 01, already beaten 10-21, ends the run at once.
TEST(SurvivorRuns, EndsAndJoins) {
  const std::vector<Game> season = SurvivorSeason();
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> picks;  // week, team
    // The run's values are whether it is alive, the weeks won, the week it ended (0 while it has
    // not) and how it ended. A loss in week 2 after one win is {false, 1, 2, Lost}.
    SurvivorRun run;
  } cases[] = {
      {"no picks is no run", {}, {false, 0, 0, SurvivorEnd::None}},
      {"five wins, week 6 still to play",
       {{"01", "01"}, {"02", "18"}, {"03", "19"}, {"04", "02"}, {"05", "17"}, {"06", "03"}},
       {true, 5, 0, SurvivorEnd::None}},
      {"a loss ends it", {{"01", "01"}, {"02", "17"}, {"03", "01"}}, {false, 1, 2, SurvivorEnd::Lost}},
      {"a tie ends it", {{"01", "03"}}, {false, 0, 1, SurvivorEnd::Tied}},
      {"a missed week ends it", {{"01", "01"}, {"03", "19"}}, {false, 1, 2, SurvivorEnd::Missed}},
      {"a team on its bye is a missed week", {{"01", "01"}, {"02", "18"}, {"03", "17"}},
       {false, 2, 3, SurvivorEnd::Missed}},
      {"joining in week 5", {{"05", "03"}}, {true, 1, 0, SurvivorEnd::None}},
      {"joining in week 5 with a loss", {{"05", "18"}}, {false, 0, 5, SurvivorEnd::Lost}},
      {"a loss already in the week being played ends it", {{"05", "17"}, {"06", "01"}},
       {false, 1, 6, SurvivorEnd::Lost}},
      {"a pre-season pick counts nowhere", {{"P1", "01"}, {"05", "17"}}, {true, 1, 0, SurvivorEnd::None}},
  };
  for (const Case& c : cases) {
    std::vector<SurvivorPick> picks;
    for (const auto& [week, team] : c.picks) picks.push_back({"AAAAAAAA", week, team});
    EXPECT_EQ(RunOf(picks, season), c.run) << c.name;
  }
}

TEST(SurvivorEntry, TakenAndRefused) {
  const std::vector<Game> season = SurvivorSeason();
  // Locks only 01-17 of week 6. The week 5 games have scores instead, so the case on 19 in week 5
  // is refused although this test does not lock that game.
  const LockTest week_6_first_locked = [](const Game& game) {
    return game.week == "06" && game.home == "01";
  };
  // AAAAAAAA: alive through week 5; BBBBBBBB: lost in week 2; CCCCCCCC: week 6 picked.
  const std::vector<SurvivorPick> table{
      {"AAAAAAAA", "01", "01"}, {"AAAAAAAA", "02", "18"}, {"AAAAAAAA", "03", "19"},
      {"AAAAAAAA", "04", "02"}, {"AAAAAAAA", "05", "17"}, {"BBBBBBBB", "01", "01"},
      {"BBBBBBBB", "02", "17"}, {"CCCCCCCC", "05", "17"}, {"CCCCCCCC", "06", "02"},
  };
  // An empty team takes the pick back. Team 18 in week 6 is refused for AAAAAAAA, who used it in
  // week 2, but taken for CCCCCCCC, who has not.
  struct Case {
    const char* name;
    const char* member;
    const char* week;
    const char* team;
    bool taken;
  } cases[] = {
      {"a team not used yet", "AAAAAAAA", "06", "03", true},
      {"a week without games yet", "AAAAAAAA", "07", "03", false},
      {"a team used in an earlier week", "AAAAAAAA", "06", "18", false},
      {"a pick changed", "CCCCCCCC", "06", "18", true},
      {"a pick taken back", "CCCCCCCC", "06", "", true},
      {"the same pick again changes nothing", "CCCCCCCC", "06", "02", true},
      {"after the run ended", "BBBBBBBB", "06", "18", false},
      {"a team whose game is locked", "AAAAAAAA", "06", "17", false},
      {"a team whose game is played", "AAAAAAAA", "05", "19", false},
      {"a team without a game that week", "AAAAAAAA", "03", "03", false},
      {"a pre-season week", "AAAAAAAA", "P1", "03", false},
  };
  for (const Case& c : cases) {
    const Entry<std::vector<SurvivorPick>> entry =
        EnterSurvivorPick(table, c.member, c.week, c.team, season, week_6_first_locked);
    EXPECT_EQ(entry.taken(), c.taken) << c.name << ": " << entry.refusal;
    if (!entry.taken()) continue;
    // Counts the member's rows for that week: a change must replace the old pick, not add a second
    // one, and a pick taken back must leave none.
    size_t held = 0;
    for (const SurvivorPick& pick : entry.picks) {
      if (pick.member == c.member && pick.week == c.week) {
        EXPECT_EQ(pick.team, c.team) << c.name;
        ++held;
      }
    }
    EXPECT_EQ(held, std::string(c.team).empty() ? 0u : 1u) << c.name;
  }
  // A change away from a pick whose game is locked.
  const std::vector<SurvivorPick> locked_pick{{"AAAAAAAA", "06", "01"}};
  // The game of 03 in week 6 is open, so the refusal cannot come from the new team's side.
  EXPECT_FALSE(EnterSurvivorPick(locked_pick, "AAAAAAAA", "06", "03", season, week_6_first_locked).taken());
  EXPECT_FALSE(EnterSurvivorPick(locked_pick, "AAAAAAAA", "06", "", season, week_6_first_locked).taken());
}

TEST(Tiebreak, TheGameAndTheGuesses) {
  const std::vector<Game> week{G("09", "01", "17", "24", "20"), G("09", "02", "18", "10", "13"),
                               G("09", "03", "19")};
  // Without kickoff times the last record of the week is the tiebreak game. The result points into
  // the vector passed in, so that vector must outlive it.
  EXPECT_EQ(TiebreakGame(week), &week[2]);
  EXPECT_EQ(TiebreakGame({}), nullptr);
  // 01-17 starts at 300 and 02-18 at 100, and 03-19 has no known time and is passed over, so the
  // first record becomes the tiebreak game.
  const Kickoff first_is_last = [](const Game& game) -> std::optional<int64_t> {
    if (game.home == "01") return 300;
    if (game.home == "02") return 100;
    return std::nullopt;  // a game whose kickoff is not known yet
  };
  EXPECT_EQ(TiebreakGame(week, first_is_last), &week[0]);
  // When the latest kickoff is shared, the later record wins, as it does with no times at all.
  const Kickoff same_time = [](const Game&) -> std::optional<int64_t> { return 100; };
  EXPECT_EQ(TiebreakGame(week, same_time), &week[2]);
  // The tiebreak game here is 03-19, which has no score yet, so there are no points to compare
  // with; by kickoff it is 01-17, and 24 + 20 gives 44.
  EXPECT_EQ(TiebreakPoints(week), std::nullopt);
  EXPECT_EQ(TiebreakPoints(week, first_is_last), 44);

  // A lower rank is better: 40 is 4 away from 44 and 49 is 5 away.
  EXPECT_LT(RankGuess(40, 44), RankGuess(49, 44));
  EXPECT_LT(RankGuess(40, 44), RankGuess(48, 44));  // under before over at the same distance
  EXPECT_LT(RankGuess(44, 44), RankGuess(43, 44));
}

TEST(Tiebreak, EntryLocksWithTheTiebreakGame) {
  // No kickoff times are given in the cases, so 02-18, the last record, is the game whose lock
  // counts; a lock on 01-17 does not stop a guess.
  const std::vector<Game> week{G("09", "01", "17"), G("09", "02", "18")};
  const std::vector<TiebreakPick> table{{"AAAAAAAA", "09", 40}, {"BBBBBBBB", "09", 38}};
  const LockTest last_locked = [](const Game& game) { return game.home == "02"; };
  const LockTest first_locked = [](const Game& game) { return game.home == "01"; };
  struct Case {
    const char* name;
    // No value takes the guess back. The highest guess taken is 999 and a negative one is refused.
    std::optional<int> points;
    // A reference to one of the two lock tests above, which therefore have to outlive the cases.
    const LockTest& locked;
    bool taken;
  } cases[] = {
      {"a guess changed", 45, first_locked, true},
      {"a guess taken back", std::nullopt, first_locked, true},
      {"a guess of 1000", 1000, first_locked, false},
      {"a negative guess", -1, first_locked, false},
      {"a change once the last game is locked", 45, last_locked, false},
      {"the same guess once locked changes nothing", 40, last_locked, true},
  };
  for (const Case& c : cases) {
    const Entry<std::vector<TiebreakPick>> entry =
        EnterTiebreakPick(table, "AAAAAAAA", "09", c.points, week, c.locked);
    EXPECT_EQ(entry.taken(), c.taken) << c.name << ": " << entry.refusal;
    if (!entry.taken()) continue;
    std::vector<int> guesses;
    for (const TiebreakPick& pick : entry.picks)
      if (pick.member == "AAAAAAAA") guesses.push_back(pick.points);
    EXPECT_EQ(guesses, c.points ? std::vector<int>{*c.points} : std::vector<int>{}) << c.name;
    // The guess of BBBBBBBB must still be there exactly once, neither dropped nor doubled by
    // another member's entry.
    EXPECT_EQ(std::count(entry.picks.begin(), entry.picks.end(), table[1]), 1) << c.name;
  }
  // A week with no games has no tiebreak game, so there is nothing to guess on.
  EXPECT_FALSE(EnterTiebreakPick(table, "AAAAAAAA", "10", 40, {}, first_locked).taken());
  // Where the first record is played last, its lock is the tiebreak's.
  const Kickoff first_is_last = [](const Game& game) -> std::optional<int64_t> { return game.home == "01" ? 200 : 100; };
  // By kickoff, 01-17 at 200 is now the last game, so the two locks trade places: the one on the
  // first record refuses the guess and the one on 02-18 lets it through.
  EXPECT_FALSE(EnterTiebreakPick(table, "AAAAAAAA", "09", 45, week, first_locked, first_is_last).taken());
  EXPECT_TRUE(EnterTiebreakPick(table, "AAAAAAAA", "09", 45, week, last_locked, first_is_last).taken());
}

// The score decides first, and the guess is looked at only among those level at the top. In the
// closer-guess case C hits 44 exactly but has only 3 wins, so B wins with 41, which is 3 off
// against 6 for A.
TEST(WeeklyWinners, HighestScoreThenTheTiebreak) {
  struct Case {
    const char* name;
    // Holds member, score and guess. With the tiebreak alone the scores are all 0, so the guess
    // decides: 50 is 6 off 44 and beats 30, which is 14 off.
    std::vector<WeekScore> scores;
    // Empty when there are no points to compare with; the guesses are then ignored and members
    // level at the top share the week.
    std::optional<int> tiebreak_points;
    std::vector<std::string> winners;
  } cases[] = {
      {"nobody entered", {}, 44, {}},
      {"the highest score", {{"A", 9, 10}, {"B", 11, 70}, {"C", 10, 44}}, 44, {"B"}},
      {"a tie broken by the closer guess", {{"A", 11, 50}, {"B", 11, 41}, {"C", 3, 44}}, 44, {"B"}},
      {"under before over at the same distance", {{"A", 11, 47}, {"B", 11, 41}}, 44, {"B"}},
      {"the same guess stays a tie", {{"A", 11, 41}, {"B", 11, 41}, {"C", 11, 60}}, 44, {"A", "B"}},
      {"a guess beats none", {{"A", 11, std::nullopt}, {"B", 11, 90}}, 44, {"B"}},
      {"no guesses stay a tie", {{"A", 11, std::nullopt}, {"B", 11, std::nullopt}}, 44, {"A", "B"}},
      {"tiebreak off or unplayed: a tie", {{"A", 11, 44}, {"B", 11, 10}}, std::nullopt, {"A", "B"}},
      {"the tiebreak alone", {{"A", 0, 30}, {"B", 0, 50}}, 44, {"B"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WeeklyWinners(c.scores, c.tiebreak_points), c.winners) << c.name;
}

}  // namespace
}  // namespace season
