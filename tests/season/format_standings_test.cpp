// The formats' standings over a small season: weeks 01 and 02 played, week 03 under way; Ann
// plays from week 01, Bob from week 01, Cy joins in week 02; Dee was deleted but left picks.
#include "season/format_standings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/season/scored_game.h"

namespace season {
namespace {

Pick Ats(const char* week, const char* home, const char* visitor, const char* team) {
  Pick pick = PickOfGame(NewGame(week, home, visitor));  // home favourite by 0
  pick.ats_pick = team;
  pick.ats_star = kStarPlain;
  pick.total_pick = kNoPick;
  pick.total_star = kStarUnrated;
  return pick;
}

constexpr const char* kAnn = "AAAAAAAA";
constexpr const char* kBob = "BBBBBBBB";
constexpr const char* kCy = "CCCCCCCC";
constexpr const char* kDee = "DDDDDDDD";

class FormatStandingsTest : public ::testing::Test {
 protected:
  // Week 01: 01 beat 17, 18 beat 02. Week 02: 17 beat 01, 02 and 18 tied (the last game,
  // 40 points). Week 03: 01-18 still to play.
  const std::vector<Game> games_{G("01", "01", "17", "21", "14"), G("01", "02", "18", "10", "13"),
                                 G("02", "17", "01", "24", "10"), G("02", "02", "18", "20", "20"),
                                 G("03", "01", "18")};
  const std::vector<std::string> members_{kAnn, kBob, kCy};
  FormatPicks picks_{
      .straight = {{kAnn, "01", "01", "17", "01"}, {kAnn, "01", "02", "18", "18"},  // 2-0
                   {kBob, "01", "01", "17", "17"}, {kBob, "01", "02", "18", "18"},  // 1-1
                   {kAnn, "02", "17", "01", "01"}, {kAnn, "02", "02", "18", "02"},  // 0-1-1
                   {kCy, "02", "17", "01", "17"}, {kCy, "02", "02", "18", "18"},    // 1-0-1
                   {kBob, "02", "17", "01", "17"},                                  // 1-0
                   {kDee, "01", "01", "17", "01"}, {kDee, "01", "02", "18", "18"}},
      .confidence = {{kAnn, "01", "01", "17", "01", 1}, {kAnn, "01", "02", "18", "18", 2},  // 3
                     {kBob, "01", "01", "17", "01", 2}, {kBob, "01", "02", "18", "02", 1},  // 2
                     {kCy, "02", "17", "01", "17", 2}, {kCy, "02", "02", "18", "02", 1},    // 2
                     {kBob, "02", "17", "01", "17", 1}, {kBob, "02", "02", "18", "18", 2},  // 1
                     {kAnn, "03", "01", "18", "01", 1}},
      .survivor = {{kAnn, "01", "01"}, {kAnn, "02", "17"}, {kAnn, "03", "18"},  // alive
                   {kBob, "01", "02"},                                          // lost week 1
                   {kCy, "02", "02"},                                           // tied week 2
                   {kDee, "01", "01"}},
      .tiebreak = {{kAnn, "02", 44}, {kBob, "02", 37}, {kCy, "02", 36}, {kAnn, "01", 30}},
  };
  const std::vector<SeasonResults> ats_{
      ScoreSeason(std::vector<Pick>{Ats("01", "01", "17", "01"), Ats("02", "17", "01", "17")}, games_),  // Ann 2 wins
      ScoreSeason(std::vector<Pick>{Ats("01", "01", "17", "01")}, games_),                               // Bob 1
      ScoreSeason(std::vector<Pick>{Ats("02", "17", "01", "17"), Ats("02", "02", "18", "02")}, games_),  // Cy 1, a push
  };
};

TEST_F(FormatStandingsTest, EachMembersSeasonAndTheSurvivorsLeft) {
  std::string error;
  const FormatStandings standings =
      StandingsOf(*ParseFormatList("straight,confidence,survivor,tiebreak", error), members_, ats_,
                  games_, picks_);
  ASSERT_EQ(standings.members.size(), 3u);
  const FormatMember& ann = standings.members[0];
  const FormatMember& bob = standings.members[1];
  const FormatMember& cy = standings.members[2];
  EXPECT_EQ(ann.ats_wins, 2);
  EXPECT_EQ(cy.ats_wins, 1);
  EXPECT_EQ(ann.straight, (Record{2, 1, 1}));
  EXPECT_EQ(bob.straight, (Record{2, 1, 0}));
  EXPECT_EQ(cy.straight, (Record{1, 0, 1}));
  EXPECT_EQ(ann.confidence, 3);
  EXPECT_EQ(bob.confidence, 3);
  EXPECT_EQ(cy.confidence, 2);
  EXPECT_EQ(ann.survivor, (SurvivorRun{true, 2, 0, SurvivorEnd::None}));
  EXPECT_EQ(bob.survivor, (SurvivorRun{false, 0, 1, SurvivorEnd::Lost}));
  EXPECT_EQ(cy.survivor, (SurvivorRun{false, 0, 2, SurvivorEnd::Tied}));
  EXPECT_EQ(standings.survivors_left, std::vector<std::string>{kAnn});
}

TEST_F(FormatStandingsTest, TheWeeklyWinnersOfTheEndedWeeks) {
  struct Case {
    const char* formats;
    std::vector<std::pair<int, std::vector<std::string>>> straight;  // week, winners
    std::vector<std::pair<int, std::vector<std::string>>> confidence;
  } cases[] = {
      // Week 02 (40 points): Ann 44 is 4 over, Bob 37 and Cy 36 under; Bob is closest.
      {"straight,confidence,tiebreak", {{1, {kAnn}}, {2, {kBob}}}, {{1, {kAnn}}, {2, {kCy}}}},
      // Without the tiebreak, week 02's straight is a tie of Bob and Cy.
      {"straight,confidence", {{1, {kAnn}}, {2, {kBob, kCy}}}, {{1, {kAnn}}, {2, {kCy}}}},
  };
  for (const Case& c : cases) {
    std::string error;
    const FormatSet formats = *ParseFormatList(c.formats, error);
    const FormatStandings standings = StandingsOf(formats, members_, ats_, games_, picks_);
    std::vector<std::pair<int, std::vector<std::string>>> straight, confidence, ats, tiebreak;
    for (const WeekWinners& winners : standings.winners) {
      auto& list = winners.format == Format::Straight     ? straight
                   : winners.format == Format::Confidence ? confidence
                   : winners.format == Format::Ats        ? ats
                                                          : tiebreak;
      list.push_back({winners.week, winners.members});
    }
    EXPECT_EQ(straight, c.straight) << c.formats;
    EXPECT_EQ(confidence, c.confidence) << c.formats;
    // Ats: week 01 Ann and Bob one win each (Ann's guess of 30 has no week-01 rival); week 02
    // Ann and Cy, told apart by the tiebreak when it is on (Cy 36 is 4 under, Ann 4 over).
    if (formats.Has(Format::Tiebreak)) {
      EXPECT_EQ(ats, (std::vector<std::pair<int, std::vector<std::string>>>{{1, {kAnn}}, {2, {kCy}}}));
      EXPECT_EQ(tiebreak, (std::vector<std::pair<int, std::vector<std::string>>>{{1, {kAnn}}, {2, {kBob}}}));
      EXPECT_EQ(standings.members[1].weeks_won[static_cast<size_t>(Format::Ats)], 0);
    } else {
      EXPECT_EQ(ats, (std::vector<std::pair<int, std::vector<std::string>>>{{1, {kAnn, kBob}}, {2, {kAnn, kCy}}}));
      EXPECT_TRUE(tiebreak.empty());
      EXPECT_EQ(standings.members[1].weeks_won[static_cast<size_t>(Format::Ats)], 1);
    }
    EXPECT_TRUE(standings.survivors_left.empty()) << "survivor is off";
  }
}

// A member's first visit copies the week's games into the pick table, picked or not: such rows
// are no entry in the week against the spread, so they win nothing, whatever the tiebreak guess.
TEST(FormatStandingsAts, RowsWithoutAPickDoNotCompete) {
  const std::vector<Game> games{G("01", "01", "17", "21", "14")};  // 35 points
  Pick copied = PickOfGame(NewGame("01", "01", "17"));
  copied.ats_pick = kNoPick;
  copied.ats_star = kStarUnrated;
  copied.total_pick = kNoPick;
  copied.total_star = kStarUnrated;
  const std::vector<SeasonResults> ats{
      ScoreSeason(std::vector<Pick>{Ats("01", "01", "17", "17")}, games),  // Ann, lost
      ScoreSeason(std::vector<Pick>{copied}, games),                       // Bob, no pick
  };
  FormatPicks picks;
  picks.tiebreak = {{kBob, "01", 35}};
  std::string error;
  const std::vector<std::string> members{kAnn, kBob};
  for (const char* formats : {"ats", "ats,tiebreak"}) {
    const FormatStandings standings = StandingsOf(*ParseFormatList(formats, error), members, ats, games, picks);
    ASSERT_FALSE(standings.winners.empty()) << formats;
    EXPECT_EQ(standings.winners.front().format, Format::Ats) << formats;
    EXPECT_EQ(standings.winners.front().members, std::vector<std::string>{kAnn}) << formats;
  }
  // Nobody picked: the week has no winner against the spread.
  const std::vector<SeasonResults> none{ScoreSeason(std::vector<Pick>{copied}, games)};
  const std::vector<std::string> bob{kBob};
  EXPECT_TRUE(StandingsOf(FormatSet(), bob, none, games, picks).winners.empty());
}

// A pre-season week's straight and confidence picks count in no season total, as the picks
// against the spread of those weeks do not.
TEST(FormatStandingsSeason, PreseasonPicksCountInNoTotal) {
  const std::vector<Game> games{G("P1", "01", "17", "21", "14"), G("01", "01", "17", "24", "10")};
  const std::vector<Pick> preseason_ats{Ats("P1", "01", "17", "01")};
  FormatPicks picks;
  picks.straight = {{kAnn, "P1", "01", "17", "01"}, {kAnn, "01", "01", "17", "17"}};
  picks.confidence = {{kAnn, "P1", "01", "17", "01", 1}, {kAnn, "01", "01", "17", "01", 1}};
  std::string error;
  const std::vector<std::string> members{kAnn};
  const std::vector<SeasonResults> ats{ScoreSeason(preseason_ats, games)};
  const FormatStandings standings =
      StandingsOf(*ParseFormatList("straight,confidence", error), members, ats, games, picks);
  EXPECT_EQ(standings.members[0].ats_wins, 0);
  EXPECT_EQ(standings.members[0].straight, (Record{0, 1, 0}));
  EXPECT_EQ(standings.members[0].confidence, 1);
}

}  // namespace
}  // namespace season
