// The pool formats' forms on the member's page, through the server: a browser's post (the
// locked games' controls disabled, so not posted) stores the entry with the locked games' picks
// kept; every post the page does not make or the rules refuse is answered 400 or 409, says why,
// and changes no byte of any format's table; a member whose survivor run has ended is offered no
// pick and refused one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "season/format_tables.h"
#include "tests/serve/serve_fixture.h"
#include "tests/support/files.h"
#include "tools/gvn-serve/game_days.h"
#include "tools/gvn-serve/pages.h"

namespace {

using serve_test::ServeTest;

const char* const kTables[] = {season::kStraightFile, season::kConfidenceFile, season::kSurvivorFile,
                               season::kTiebreakFile};

class FormatEntry : public ServeTest {
 protected:
  // Week 1: Jets at Bills (0102) and 0708 open, 0304 locked by its day, 0506 by its score (the
  // home side won); the tiebreak's game is 0304, the only one with a known day. Ann has picked
  // the scored game in both winner formats and the Bills for week 2 in survivor.
  void SetUp() override {
    ServeTest::SetUp();
    AddGame("01", "07", "08", "07", "02.5", "45.0");
    Score(3, "27", "20");
    OpenUntil(3600);
    ASSERT_TRUE(gvn_serve::WriteGameDays({{gvn_serve::GameDayKey("01", "03", "04"), "2000-01-02"}}));
    std::string error;
    ASSERT_TRUE(season::WriteSeasonFormats(*season::ParseFormatList("straight,confidence,survivor,tiebreak", error)));
    ASSERT_TRUE(season::WriteStraightPicks(std::vector<season::WinnerPick>{{"AAAAAAAA", "01", "05", "06", "06"}}));
    ASSERT_TRUE(season::WriteConfidencePicks(std::vector<season::WinnerPick>{{"AAAAAAAA", "01", "05", "06", "05", 3}}));
    ASSERT_TRUE(season::WriteSurvivorPicks(std::vector<season::SurvivorPick>{{"AAAAAAAA", "02", "01"}}));
    ASSERT_TRUE(season::WriteTiebreakPicks(std::vector<season::TiebreakPick>{{"AAAAAAAA", "01", 40}}));
  }
  static std::vector<std::string> AllBytes() {
    std::vector<std::string> bytes;
    for (const char* table : kTables) bytes.push_back(gvn_test::ReadFile(table));
    return bytes;
  }
};

TEST_F(FormatEntry, APostAsTheBrowserSendsItKeepsTheLockedGamesPicks) {
  StartServer();
  const httplib::Result page = client().Get(MemberPath().c_str());
  ASSERT_TRUE(page);
  ASSERT_EQ(page->status, 200);
  // The locked games are shown disabled with what is stored; the open ones can be picked.
  for (const char* expected : {"name=\"confidence.0506\" aria-label=\"Winner\" disabled>", "name=\"points.0506\" aria-label=\"Confidence\" disabled>",
                               "name=\"confidence.0304\" aria-label=\"Winner\" disabled>", "name=\"confidence.0102\" aria-label=\"Winner\">",
                               "name=\"straight.0506\" aria-label=\"Winner\" disabled>", "name=\"tiebreak\" min=\"0\" max=\"999\" step=\"1\" inputmode=\"numeric\" value=\"40\" disabled>"})
    EXPECT_NE(page->body.find(expected), std::string::npos) << expected;
  // Survivor offers the open games' teams but the Bills, used in week 2.
  const std::string survivor = page->body.substr(page->body.find("name=\"survivor\""), 300);
  EXPECT_EQ(survivor.find("value=\"01\""), std::string::npos) << survivor;
  EXPECT_NE(survivor.find("value=\"02\""), std::string::npos) << survivor;
  EXPECT_EQ(survivor.find("value=\"05\""), std::string::npos) << "a locked game's team: " << survivor;

  const httplib::Result confidence = Post(MemberPath(), {{"format", "confidence"}, {"confidence.0102", "02"}, {"points.0102", "4"},
                                                         {"confidence.0708", "08"}, {"points.0708", "1"}});
  ASSERT_TRUE(confidence);
  EXPECT_EQ(confidence->status, 200) << confidence->body;
  EXPECT_NE(confidence->body.find("id=\"notice\">saved<"), std::string::npos);
  EXPECT_EQ(season::ReadConfidencePicks().value,
            (std::vector<season::WinnerPick>{{"AAAAAAAA", "01", "01", "02", "02", 4}, {"AAAAAAAA", "01", "05", "06", "05", 3},
                                             {"AAAAAAAA", "01", "07", "08", "08", 1}}));
  EXPECT_EQ(Post(MemberPath(), {{"format", "straight"}, {"straight.0102", "01"}, {"straight.0708", "00"}})->status, 200);
  EXPECT_EQ(season::ReadStraightPicks().value,
            (std::vector<season::WinnerPick>{{"AAAAAAAA", "01", "01", "02", "01"}, {"AAAAAAAA", "01", "05", "06", "06"}}));
  EXPECT_EQ(Post(MemberPath(), {{"format", "survivor"}, {"survivor", "08"}})->status, 200);
  EXPECT_EQ(season::ReadSurvivorPicks().value,
            (std::vector<season::SurvivorPick>{{"AAAAAAAA", "02", "01"}, {"AAAAAAAA", "01", "08"}}));
  // The tiebreak, locked, is kept when its disabled field is not posted.
  EXPECT_EQ(Post(MemberPath(), {{"format", "tiebreak"}})->status, 200);
  EXPECT_EQ(season::ReadTiebreakPicks().value, (std::vector<season::TiebreakPick>{{"AAAAAAAA", "01", 40}}));
}

TEST_F(FormatEntry, APostThePageDoesNotMakeOrTheRulesRefuseChangesNoTable) {
  StartServer();
  struct Case {
    const char* what;
    httplib::Params fields;
    int status;
  };
  const Case cases[] = {
      {"the same confidence number twice", {{"format", "confidence"}, {"confidence.0102", "01"}, {"points.0102", "2"}, {"confidence.0708", "07"}, {"points.0708", "2"}}, 409},
      {"the number a locked game keeps", {{"format", "confidence"}, {"confidence.0102", "01"}, {"points.0102", "3"}}, 409},
      {"a confidence number above N", {{"format", "confidence"}, {"confidence.0102", "01"}, {"points.0102", "5"}}, 400},
      {"a confidence number that is no number", {{"format", "confidence"}, {"confidence.0102", "01"}, {"points.0102", "one"}}, 400},
      {"a winner without its number", {{"format", "confidence"}, {"confidence.0102", "01"}, {"points.0102", "0"}}, 409},
      {"a number without a winner", {{"format", "confidence"}, {"confidence.0102", "00"}, {"points.0102", "1"}}, 409},
      {"a pick of a game locked by its day", {{"format", "confidence"}, {"confidence.0304", "03"}, {"points.0304", "1"}}, 409},
      {"a locked game's pick changed", {{"format", "straight"}, {"straight.0506", "05"}}, 409},
      {"a locked game's pick taken back", {{"format", "straight"}, {"straight.0506", "00"}}, 409},
      {"a game not in the week", {{"format", "straight"}, {"straight.0103", "01"}}, 400},
      {"a team not in the game", {{"format", "straight"}, {"straight.0102", "05"}}, 400},
      {"a field of another format", {{"format", "straight"}, {"points.0102", "1"}}, 400},
      {"a field twice", {{"format", "straight"}, {"straight.0102", "01"}, {"straight.0102", "02"}}, 400},
      {"a survivor team used twice", {{"format", "survivor"}, {"survivor", "01"}}, 409},
      {"a survivor team whose game is locked", {{"format", "survivor"}, {"survivor", "05"}}, 409},
      {"a survivor team not playing this week", {{"format", "survivor"}, {"survivor", "09"}}, 400},
      {"a survivor team that is no team", {{"format", "survivor"}, {"survivor", "<b>"}}, 400},
      {"a tiebreak after its game's lock", {{"format", "tiebreak"}, {"tiebreak", "41"}}, 409},
      {"a tiebreak of 1000", {{"format", "tiebreak"}, {"tiebreak", "1000"}}, 400},
      {"a tiebreak with a fraction", {{"format", "tiebreak"}, {"tiebreak", "40.5"}}, 400},
      {"a negative tiebreak", {{"format", "tiebreak"}, {"tiebreak", "-1"}}, 400},
      {"a format the page has no form of", {{"format", "ats"}, {"straight.0102", "01"}}, 400},
      {"no such format", {{"format", "<script>"}}, 400},
  };
  const std::vector<std::string> before = AllBytes();
  for (const Case& c : cases) {
    const httplib::Result result = Post(MemberPath(), c.fields);
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->status, c.status) << c.what;
    EXPECT_NE(result->body.find("Nothing was saved."), std::string::npos) << c.what;
    EXPECT_EQ(result->body.find("<script>"), std::string::npos) << c.what;
    EXPECT_EQ(result->body.find("<b>"), std::string::npos) << c.what;
    EXPECT_EQ(AllBytes(), before) << c.what;
  }

  // The picks against the spread have a form of their own, and the season plays them.
  EXPECT_NE(Post(MemberPath(), {{"format", "ats"}})->body.find("saved with the Save picks button"), std::string::npos);

  // Once the week's deadline has passed, nothing can be picked.
  OpenUntil(-120);
  EXPECT_EQ(Post(MemberPath(), {{"format", "straight"}, {"straight.0102", "01"}})->status, 409);
  EXPECT_EQ(Post(MemberPath(), {{"format", "survivor"}, {"survivor", "02"}})->status, 409);
  EXPECT_EQ(AllBytes(), before);
}

// A member meets these refusals on the page itself (a game that locked after the page was
// loaded, a team picked in another tab): they name the teams as the page does, not by code.
TEST_F(FormatEntry, TheRefusalsAMemberMeetsNameTheTeams) {
  StartServer();
  const season::TeamList teams = season::ReadTeamList();
  const auto name = [&](const char* code) { return gvn_serve::ShortNameOf(teams, code); };
  ASSERT_NE(name("05"), "05");
  const struct {
    httplib::Params fields;
    std::string notice;
  } cases[] = {
      {{{"format", "survivor"}, {"survivor", "05"}},
       name("06") + " at " + name("05") + " is locked: the " + name("05") + " can no longer be picked."},
      {{{"format", "survivor"}, {"survivor", "01"}},
       "You picked the " + name("01") + " in week 02: each team can be picked once a season."},
      {{{"format", "tiebreak"}, {"tiebreak", "41"}},
       "The tiebreak game, " + name("04") + " at " + name("03") + ", is locked: its guess cannot change."},
  };
  const std::vector<std::string> before = AllBytes();
  for (const auto& c : cases) {
    const httplib::Result result = Post(MemberPath(), c.fields);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 409);
    EXPECT_NE(result->body.find("id=\"notice\">" + c.notice + " Nothing was saved.<"), std::string::npos)
        << c.notice << "\n" << result->body.substr(result->body.find("id=\"notice\""), 200);
  }
  EXPECT_EQ(AllBytes(), before);
}

// The week had five games when Ann gave the scored game 5; one was taken from the schedule
// since. The page still shows her 5, and her open games can still be picked.
TEST_F(FormatEntry, ALockedNumberAboveAWeekThatLostAGameIsShownAndKept) {
  ASSERT_TRUE(season::WriteConfidencePicks(std::vector<season::WinnerPick>{{"AAAAAAAA", "01", "05", "06", "05", 5}}));
  StartServer();
  const std::string page = client().Get(MemberPath().c_str())->body;
  const std::string numbers = page.substr(page.find("name=\"points.0506\""), 400);
  EXPECT_NE(numbers.find("<option value=\"5\" selected>5</option>"), std::string::npos) << numbers;
  const httplib::Result post = Post(MemberPath(), {{"format", "confidence"}, {"confidence.0102", "01"}, {"points.0102", "4"}});
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 200) << post->body.substr(post->body.find("id=\"notice\""), 200);
  EXPECT_EQ(season::ReadConfidencePicks().value,
            (std::vector<season::WinnerPick>{{"AAAAAAAA", "01", "01", "02", "01", 4}, {"AAAAAAAA", "01", "05", "06", "05", 5}}));
}

TEST_F(FormatEntry, AMemberWhoseSurvivorRunEndedIsOfferedNoPickAndRefusedOne) {
  // Week 1 played: Ann's survivor pick, the Bills, lost; week 2 is open.
  for (int32_t record : {1, 2, 5}) Score(record, "10", "20");
  ASSERT_TRUE(season::WriteSurvivorPicks(std::vector<season::SurvivorPick>{{"AAAAAAAA", "01", "01"}}));
  Open(gvn_serve::OpenWeek{.week_code = "02", .deadline = std::nullopt, .deadline_text = ""});
  StartServer();
  const std::string page = client().Get(MemberPath().c_str())->body;
  EXPECT_NE(page.find("<p id=\"survivor-closed\">Your survivor run ended in week 01.</p>"), std::string::npos);
  EXPECT_EQ(page.find("name=\"survivor\""), std::string::npos);
  EXPECT_NE(page.find("id=\"save-survivor\" disabled"), std::string::npos);
  const std::vector<std::string> before = AllBytes();
  const httplib::Result forged = Post(MemberPath(), {{"format", "survivor"}, {"survivor", "03"}});
  ASSERT_TRUE(forged);
  EXPECT_EQ(forged->status, 409);
  EXPECT_NE(forged->body.find("The survivor run ended in week 01. Nothing was saved."), std::string::npos) << forged->body;
  EXPECT_EQ(AllBytes(), before);
}

TEST_F(FormatEntry, AFormatsTableThatCannotBeReadIsSaidAndNeverWrittenOver) {
  StartServer();
  for (const char* table : {season::kConfidenceFile, season::kFormatsFile}) {
    SCOPED_TRACE(table);
    const std::string kept = gvn_test::ReadFile(table);
    gvn_test::WriteFile(table, "not a table");
    const httplib::Result page = client().Get(MemberPath().c_str());
    ASSERT_EQ(page->status, 200);  // the picks against the spread still work
    EXPECT_NE(page->body.find(std::string("The pool formats cannot be shown: ") + table), std::string::npos);
    const httplib::Result post = Post(MemberPath(), {{"format", "straight"}, {"straight.0102", "01"}});
    EXPECT_EQ(post->status, 500);
    EXPECT_EQ(gvn_test::ReadFile(table), "not a table");
    EXPECT_EQ(season::ReadStraightPicks().value.size(), 1u);
    gvn_test::WriteFile(table, kept);
  }
}

}  // namespace
