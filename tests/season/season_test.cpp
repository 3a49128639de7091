/*
 * Checks the conversions and the files a season rests on: numbers, codes, spreads, scores and
 * names held as text, then the text files and dbf tables of the season directory. The conversion
 * tests walk tables of cases, and text that does not fit comes back as 0, an empty string or an
 * empty optional. The file tests work with names relative to the fixture's directory and build
 * football.dat through FootballDat, where a line's position decides whether it is read as a label
 * or a team.
 */
#include "season/codes.h"
#include "season/tables.h"
#include "season/text_file.h"
#include "season/users.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdint>
#include <thread>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "storage/dbf_table.h"
#include "tests/support/files.h"
#include "tests/support/season_directory.h"
#include "tests/support/season_layout.h"

namespace {

namespace fs = std::filesystem;
using gvn_test::ReadFile;
using gvn_test::WriteFile;
using SeasonDir = gvn_test::SeasonDirectory;

TEST(DecimalValue, FollowsTheOneConversionRule) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"07.0", 7.0}, {"  42.5", 42.5}, {"-3", -3.0},  {"+3.5", 3.5},   {"05", 5.0},
      {".5", 0.5},   {"5.", 5.0},      {"1e2", 100},  {"12", 12.0},    {"0", 0.0},
      // Anything that is not a complete number after the leading blanks is 0.
      {"", 0},       {"   ", 0},       {"7 ", 0},     {"P3", 0},       {"12,5", 0},
      {"-", 0},      {".", 0},         {"1e", 0},     {"abc", 0},      {"3x", 0},
      {"\t5", 0},    {"1e999", 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(season::DecimalValue(c.text), c.value) << '"' << c.text << '"';
  }
  // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. 1e300 is a valid double but far
  // outside any integer type, and comes back as 0.
  EXPECT_EQ(season::WholeValue("02.5"), 3);
  EXPECT_EQ(season::WholeValue("-2.5"), -3);
  EXPECT_EQ(season::WholeValue("1e300"), 0);
}

TEST(Codes, TwoDigitsAndWeeks) {
  EXPECT_EQ(season::TwoDigitCode(0), "00");
  EXPECT_EQ(season::TwoDigitCode(7), "07");
  EXPECT_EQ(season::TwoDigitCode(30), "30");
  EXPECT_EQ(season::SeasonWeekCode(5), "05");
  EXPECT_EQ(season::SeasonWeekCode(16), "16");
  EXPECT_EQ(season::SeasonWeekCode(0), "");
  EXPECT_EQ(season::SeasonWeekCode(31), "");
  EXPECT_EQ(season::PreseasonWeekCode(3), "P3");
  EXPECT_EQ(season::PreseasonWeekCode(10), "");

  for (const char* code : {"P1", "P9", "01", "09", "10", "30"}) {
    EXPECT_TRUE(season::IsWeekCode(code)) << code;
  }
  // A code is exactly two characters with an upper-case P: 5 lacks its leading zero, while 00, 31
  // and P0 have the right shape but lie outside their ranges.
  for (const char* code : {"5", "00", "31", "P0", "p3", "exit", "ex", "1 "}) {
    EXPECT_FALSE(season::IsWeekCode(code)) << code;
  }
  // A pre-season code never counts as a season week.
  EXPECT_EQ(season::WholeValue("P3"), 0);
}

TEST(Spreads, TypedValuesReachTheStoredForm) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"7", "07.0"}, {"10", "10.0"}, {"3.5", "03.5"}, {"42", "42.0"},
      {"42.5", "42.5"}, {".5", "00.5"}, {"0", "00.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(season::SpreadStoredForm(c.typed), c.stored) << c.typed;
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(season::DecimalValue(season::SpreadStoredForm(c.typed)),
                     season::DecimalValue(c.typed))
        << c.typed;
  }
  EXPECT_EQ(season::SpreadText(7), "07.0");
  EXPECT_EQ(season::SpreadText(3.5), "03.5");
  EXPECT_EQ(season::SpreadText(0), "00.0");
}

// StoredSpread checks typed text before giving it the four-character form. Blanks at the ends are
// dropped, a missing digit on either side of the point is filled in, and 3.50 becomes 03.5 because
// only a zero is lost. 3.25 would lose a digit and 100 has one too many, so both give an empty
// optional, as do signs and exponents.
TEST(Spreads, TypedValuesReachTheStoredFormAndOthersAreRefused) {
  struct Case {
    const char* typed;
    std::optional<std::string> stored;
  };
  const Case cases[] = {
      {"7", "07.0"},   {"3.5", "03.5"}, {"10", "10.0"},  {"47.5", "47.5"}, {".5", "00.5"},
      {" 7 ", "07.0"}, {"0", "00.0"},   {"7.", "07.0"},  {"3.50", "03.5"}, {"07.0", "07.0"},
      {"abc", {}},     {"100", {}},     {"3.25", {}},    {"-3", {}},       {".", {}},
      {"1.2.3", {}},   {"4 5", {}},     {"1e1", {}},     {"+3", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(season::StoredSpread(c.typed), c.stored) << c.typed;
}

TEST(Scores, ScoresOfOneOrTwoDigits) {
  struct Case {
    const char* typed;
    std::optional<std::string> stored;
  };
  const Case cases[] = {{"7", "07"},  {"24", "24"}, {" 3 ", "03"}, {"0", "00"}, {"99", "99"},
                        {"100", {}},  {"abc", {}},  {"-1", {}},    {"2 4", {}}, {"7.0", {}}};
  for (const Case& c : cases) EXPECT_EQ(season::StoredScore(c.typed), c.stored) << c.typed;
}

TEST(Teams, TheTeamACodeFieldNames) {
  season::TeamList names{};
  names[1] = "Buffalo Bills";
  names[30] = "San Francisco 49ers";
  const struct {
    const char* field;
    // A leading blank may stand in for the zero, but a trailing blank makes the field invalid.
    // Without a code there is no name either.
    std::optional<int> code;
  } cases[] = {{"01", 1}, {"30", 30}, {" 1", 1}, {"1", 1}, {"00", {}}, {"31", {}}, {"-1", {}},
               {"", {}},  {"  ", {}}, {"1 ", {}}, {"ab", {}}};
  for (const auto& c : cases) {
    EXPECT_EQ(season::TeamCodeOf(c.field), c.code) << c.field;
    const std::optional<std::string> name = season::TeamNameOf(names, c.field);
    EXPECT_EQ(name, c.code ? std::optional(names[*c.code]) : std::nullopt) << c.field;
  }
}

TEST(Teams, ShortNames) {
  // The short name starts at the last blank and keeps it, hence the space in front of Bills. A
  // name without a blank is returned whole.
  EXPECT_EQ(season::ShortName("Buffalo Bills"), " Bills");
  EXPECT_EQ(season::ShortName("New York Jets"), " Jets");
  EXPECT_EQ(season::ShortName("San Francisco 49ers"), " 49ers");
  EXPECT_EQ(season::ShortName("Cardinals"), "Cardinals");
  EXPECT_EQ(season::ShortName(""), "");
}

TEST(Teams, ConferenceOfACode) {
  EXPECT_TRUE(season::IsAfcTeam(1));
  EXPECT_TRUE(season::IsAfcTeam(15));
  EXPECT_FALSE(season::IsAfcTeam(16));
  EXPECT_FALSE(season::IsTeamCode(0));
  EXPECT_TRUE(season::IsTeamCode(30));
  EXPECT_FALSE(season::IsTeamCode(31));
}

std::string FootballDat(const std::string& line_end, int team_lines) {
  std::string text = "header" + line_end;
  for (int i = 1; i <= 25; ++i) text += "Label " + std::to_string(i) + ":" + line_end;
  for (int code = 1; code <= team_lines; ++code) text += "City" + std::to_string(code) + " Team" + line_end;
  return text;
}

TEST_F(SeasonDir, TeamListReadsCrLfAndLfAlike) {
  for (const std::string line_end : {"\r\n", "\n"}) {
    WriteFile("football.dat", FootballDat(line_end, 30));
    season::TeamList teams = season::ReadTeamList();
    EXPECT_EQ(teams[0], "");
    EXPECT_EQ(teams[1], "City1 Team");
    EXPECT_EQ(teams[30], "City30 Team");
    auto labels = season::ReadStatisticLabels();
    EXPECT_EQ(labels[0], "Label 1:");
    EXPECT_EQ(labels[24], "Label 25:");
  }
}

TEST_F(SeasonDir, ShortOrDamagedFootballDatGivesEmptyNames) {
  // Three team lines, the third without a line end.
  std::string text = FootballDat("\r\n", 2) + "City3 Team";
  WriteFile("FOOTBALL.DAT", text);  // found without regard to case
  season::TeamList teams = season::ReadTeamList();
  EXPECT_EQ(teams[2], "City2 Team");
  EXPECT_EQ(teams[3], "City3 Team");
  EXPECT_EQ(teams[4], "");
  EXPECT_EQ(teams[30], "");

  WriteFile("FOOTBALL.DAT", "only\r\none line\r\n");
  teams = season::ReadTeamList();
  for (const std::string& name : teams) EXPECT_EQ(name, "");
  EXPECT_EQ(season::ReadStatisticLabels()[0], "one line");
  EXPECT_EQ(season::ReadStatisticLabels()[1], "");

  fs::remove("FOOTBALL.DAT");
  teams = season::ReadTeamList();
  EXPECT_EQ(teams[1], "");

  // A line longer than any text is cut at 255 characters; bytes such as NUL pass through.
  std::string long_name(400, 'x');
  // With no team lines from FootballDat, the long name becomes team 1 and the next line team 2.
  // The explicit length of 3 is needed because a plain C string would end at the NUL.
  WriteFile("football.dat", FootballDat("\n", 0) + long_name + "\n" + std::string("a\0b", 3) + "\n");
  teams = season::ReadTeamList();
  EXPECT_EQ(teams[1], std::string(255, 'x'));
  EXPECT_EQ(teams[2], std::string("a\0b", 3));
}

TEST_F(SeasonDir, TheTeamListIsReadNoFurtherThanItsLastLine) {
  // football.dat as a pipe whose writer keeps it open after the 56 lines: a reader that went on
  // to the end of the file would wait until the writer gives up.
  ASSERT_EQ(mkfifo("football.dat", 0600), 0);
  std::signal(SIGPIPE, SIG_IGN);  // the rest of the tail may meet a reader that has gone
  std::atomic<bool> read_done{false};
  std::atomic<bool> writer_waited_out{false};
  std::thread writer([&] {
    std::ofstream pipe("football.dat", std::ios::binary);
    pipe << FootballDat("\r\n", 30) << std::string(100000, '\n');
    pipe.flush();
    // Holds the pipe open for at most 1000 waits of 10 ms, about 10 seconds, so a reader waiting
    // for the end of the file is delayed that long and fails the test.
    for (int wait = 0; wait < 1000 && !read_done; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    writer_waited_out = !read_done;
  });
  const season::TeamList teams = season::ReadTeamList();
  // Must be set before the join, or the writer would wait its full time and report a reader that
  // never finished.
  read_done = true;
  writer.join();
  EXPECT_FALSE(writer_waited_out);
  EXPECT_EQ(teams[30], "City30 Team");

  std::vector<std::string> lines;
  WriteFile("ten", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n");
  ASSERT_TRUE(season::ReadTextLines("ten", lines, 3));
  EXPECT_EQ(lines, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(UserList, FileKeys) {
  EXPECT_TRUE(season::IsFileKey("ABCDEFGY"));
  // Length alone does not decide: ../ABCDE and ABC/EFGH have eight characters too, and a final Z
  // is refused where Y passes. PickTableName answers a refused key with an empty name, so no path
  // piece gets into a table name.
  for (const char* key : {"ABCDEFGZ", "abcdefgh", "ABCDEFG", "ABCDEFGHI", "../ABCDE", "ABC/EFGH", ""}) {
    EXPECT_FALSE(season::IsFileKey(key)) << key;
    EXPECT_EQ(season::PickTableName(key), "") << key;
  }
  EXPECT_EQ(season::PickTableName("QWERTYUI"), "QWERTYUI.dbf");
}

TEST(ResultsName, FirstLetterAndTheNameFromItsLastBlank) {
  const std::pair<const char*, const char*> cases[] = {
      {"JOHN SMITH", "J  SMITH"}, {"MARY ANN JONES", "M  JONES"}, {"MADONNA", "MADONNA"}, {"", ""},
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(season::ResultsName(name), shown) << name;
}

TEST_F(SeasonDir, TextLinesAreWrittenWithCrLfAndReadBack) {
  ASSERT_TRUE(season::CreateUserList());
  EXPECT_EQ(ReadFile("user"), "This line must be here\r\n");

  std::vector<std::string> lines{"This line must be here", "ABCDEFGHJOHN SMITH"};
  ASSERT_TRUE(season::WriteTextLines("user", lines));
  std::vector<std::string> read;
  ASSERT_TRUE(season::ReadTextLines("USER", read));
  EXPECT_EQ(read, lines);
  // Replacing a file found under another case keeps its one name.
  ASSERT_TRUE(season::WriteTextLines("User", lines));
  EXPECT_FALSE(fs::exists(dir_ / "User"));

  // Mixes the line ends: LF and CRLF both end a line, a lone CR stays inside its line, and the
  // final 0x1A byte, the DOS end-of-file mark, adds no line.
  WriteFile("lf", "a\nb\r\nc\rd\n\x1a");
  ASSERT_TRUE(season::ReadTextLines("lf", read));
  EXPECT_EQ(read, (std::vector<std::string>{"a", "b", "c\rd"}));
  // A failed read also clears the vector, so the three lines read just before must be gone.
  EXPECT_FALSE(season::ReadTextLines("missing", read));
  EXPECT_TRUE(read.empty());
}

TEST_F(SeasonDir, CreatedTablesMatchTheirLayoutsByteForByte) {
  season::CreateSeasonTable("Schedule.dbf", season::kScheduleFields);
  season::CreateSeasonTable("comp_pks.dbf", season::kPickFields);
  ASSERT_TRUE(fs::exists("schedule.dbf"));
  std::string schedule = ReadFile("schedule.dbf");
  EXPECT_EQ(schedule, layout::EmptyTable(layout::kSchedule));
  // A dbf header takes 32 bytes, 32 more for each field and one terminator byte: 833 for 25
  // fields, with no record data yet.
  EXPECT_EQ(schedule.size(), 32u + 25 * 32 + 1);
  EXPECT_EQ(layout::RecordLength(schedule), 55);
  std::string comp = ReadFile("comp_pks.dbf");
  EXPECT_EQ(comp, layout::EmptyTable(layout::kPicks));
  EXPECT_EQ(layout::RecordLength(comp), 23);

  storage::DbfTable table = storage::Open("schedule.dbf");
  EXPECT_EQ(table.FieldCount(), 25);
  EXPECT_EQ(table.RecordCount(), 0);
  EXPECT_EQ(table.FieldName(6), "OV_UN");
  EXPECT_EQ(table.FieldLengthByName("spread"), 4);
  table.Close();
}

}  // namespace
