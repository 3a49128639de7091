// The season records: each reader and writer on a small table, a table that lacks a field, a week
// without records, and the user list rewritten whole or not at all.
#include "season/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "season/tables.h"
#include "season/users.h"
#include "storage/dbf_table.h"
#include "storage/file_layer.h"
#include "tests/support/files.h"
#include "tests/support/season_directory.h"

namespace season {
namespace {

namespace fs = std::filesystem;

// The bytes of record n (deletion flag first), read from the file itself.
std::string RecordBytes(const std::string& file_name, int32_t n) {
  storage::DbfTable table = storage::Open(file_name);
  const uint16_t length = table.RecordLength();
  table.Close();
  const std::string bytes = gvn_test::ReadFile(file_name);
  const size_t header = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
  return bytes.substr(header + static_cast<size_t>(n - 1) * length, length);
}

class RecordsTest : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override {
    CreateSeasonTable(kScheduleFile, kScheduleFields);
  }
};

TEST_F(RecordsTest, ANewGameIsStoredAsTheScheduleScreenEntersIt) {
  AppendGame(NewGame("05", "01", "17"));
  // Week, home, visitor, the home team as favourite, spread and total 00.0, then 19 fields "00".
  EXPECT_EQ(RecordBytes(kScheduleFile, 1), " 05011701" "00.000.0" + std::string(38, '0'));
}

// Reading and writing share one mapping, so a member swapped with another would read back as
// written: the record's bytes show each member in its own field.
TEST_F(RecordsTest, EveryMemberOfAGameIsStoredInItsOwnField) {
  Game game = NewGame("05", "01", "17");
  game.favorite = "17";
  game.spread = "03.5";
  game.over_under = "41.0";
  for (size_t g = 0; g < kInjuryGroupCount; ++g) {
    game.home_injury[g] = TwoDigitCode(static_cast<int>(11 + g));
    game.visitor_injury[g] = TwoDigitCode(static_cast<int>(21 + g));
  }
  game.weather = {"OF", "KO", "IN"};
  game.home_score = "24";
  game.visitor_score = "31";
  AppendGame(game);
  EXPECT_EQ(RecordBytes(kScheduleFile, 1),
            " 05" "01" "17" "17" "03.5" "41.0"
            "11" "12" "13" "14" "15" "16" "17"   // hqb hrb hre hol hdl hlb hse
            "21" "22" "23" "24" "25" "26" "27"   // vqb .. vse
            "OF" "KO" "IN" "24" "31");           // wge wsp wfg hmsc vssc
  const std::optional<Game> read = ReadGame(1);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->home_injury, game.home_injury);
  EXPECT_EQ(read->visitor_injury, game.visitor_injury);
  EXPECT_EQ(read->weather, game.weather);
  EXPECT_EQ(read->visitor_score, "31");
}

TEST_F(RecordsTest, TheGamesOfAWeekComeWithTheirRecordNumbers) {
  AppendGame(NewGame("05", "01", "17"));
  AppendGame(NewGame("06", "02", "18"));
  Game third = NewGame("05", "03", "19");
  third.favorite = "19";
  third.spread = "03.5";
  third.over_under = "41.0";
  third.visitor_injury[4] = "21";
  third.weather[kFieldGoalWeather] = "IN";
  third.home_score = "24";
  AppendGame(third);

  const std::vector<Game> week = ReadWeekGames("05");
  ASSERT_EQ(week.size(), 2u);
  EXPECT_EQ(week[0].record, 1);
  EXPECT_EQ(week[1].record, 3);
  EXPECT_EQ(week[1].favorite, "19");
  EXPECT_EQ(week[1].spread, "03.5");
  EXPECT_EQ(week[1].over_under, "41.0");
  EXPECT_EQ(week[1].injury(Side::Visitor, 4), "21");
  EXPECT_EQ(week[1].injury(Side::Home, 4), "00");
  EXPECT_EQ(week[1].weather[kFieldGoalWeather], "IN");
  EXPECT_EQ(week[1].home_score, "24");
  EXPECT_EQ(week[1].visitor_score, "00");

  EXPECT_TRUE(ReadWeekGames("07").empty());
  const std::vector<Game> all = ReadGames();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].record, 2);
  EXPECT_EQ(all[1].week, "06");
  EXPECT_EQ(all[2].home_score, "24");
  EXPECT_TRUE(ReadWeekGames("5").empty());  // the week field is compared as stored text

  ASSERT_TRUE(ReadGame(2).has_value());
  EXPECT_EQ(ReadGame(2)->home, "02");
  EXPECT_FALSE(ReadGame(0).has_value());
  EXPECT_FALSE(ReadGame(4).has_value());

  ASSERT_TRUE(FindGame("05", "03", "19").has_value());
  EXPECT_EQ(FindGame("05", "03", "19")->record, 3);
  EXPECT_FALSE(FindGame("06", "03", "19").has_value());
  EXPECT_FALSE(FindGame("05", "19", "03").has_value());
}

TEST_F(RecordsTest, RewritingAGameChangesItsRecordOnlyAndNotAGoneOne) {
  AppendGame(NewGame("05", "01", "17"));
  AppendGame(NewGame("05", "02", "18"));
  const std::string first = RecordBytes(kScheduleFile, 1);

  Game game = *ReadGame(2);
  game.spread = "07.5";
  game.home_injury[0] = "03";
  EXPECT_TRUE(RewriteGame(game));
  EXPECT_EQ(ReadGame(2)->spread, "07.5");
  EXPECT_EQ(ReadGame(2)->home_injury[0], "03");
  EXPECT_EQ(RecordBytes(kScheduleFile, 1), first);

  const std::string before = gvn_test::ReadFile(kScheduleFile);
  game.record = 3;
  EXPECT_FALSE(RewriteGame(game));
  EXPECT_EQ(gvn_test::ReadFile(kScheduleFile), before);
}

TEST_F(RecordsTest, GamesAreAppendedInOrderToATableOfTheScheduleLayoutByName) {
  CreateSeasonTable("sched95", kScheduleFields);
  Game opener = NewGame("01", "10", "01");
  opener.favorite = "10";
  opener.spread = "03.0";
  opener.over_under = "38.0";
  opener.home_score = "17";
  opener.visitor_score = "14";
  const Game games[] = {opener, NewGame("21", "28", "14")};
  ASSERT_TRUE(AppendGames("sched95", games));
  EXPECT_EQ(RecordBytes("sched95", 1), " 011001" "10" "03.038.0" + std::string(34, '0') + "1714");
  EXPECT_EQ(RecordBytes("sched95", 2), " 212814" "28" "00.000.0" + std::string(38, '0'));
  EXPECT_TRUE(ReadWeekGames("01").empty());  // schedule.dbf is not touched

  // A write that fails is reported.
  storage::FaultyFileLayer full_disk(storage::SystemFiles());
  full_disk.FailAt(storage::FaultyFileLayer::Op::Write, 1, true);
  storage::SetFileLayer(&full_disk);
  const bool written = AppendGames("sched95", games);
  storage::SetFileLayer(nullptr);
  EXPECT_FALSE(written);
  EXPECT_GT(full_disk.fired(storage::FaultyFileLayer::Op::Write), 0);
}

TEST_F(RecordsTest, ManyGamesAreRewrittenAndAppendedInOneOpeningOfANamedTable) {
  AppendGame(NewGame("05", "01", "17"));
  AppendGame(NewGame("05", "02", "18"));
  fs::copy_file(kScheduleFile, "copy.dbf");
  Game second = *ReadGame(2);
  second.spread = "03.5";
  second.home_score = "24";
  const Game games[] = {second, NewGame("05", "03", "19"), NewGame("06", "04", "20")};
  const std::string original = gvn_test::ReadFile(kScheduleFile);
  ASSERT_TRUE(StoreGames("copy.dbf", games));
  EXPECT_EQ(gvn_test::ReadFile(kScheduleFile), original);  // only the named table changes
  fs::rename("copy.dbf", kScheduleFile);
  EXPECT_EQ(ReadGame(2)->spread, "03.5");
  EXPECT_EQ(ReadGame(2)->home_score, "24");
  EXPECT_EQ(ReadWeekGames("05").size(), 3u);
  EXPECT_EQ(ReadGame(4)->home, "04");

  // A record that has gone, or a write that fails, is reported.
  second.record = 9;
  EXPECT_FALSE(StoreGames(kScheduleFile, std::span(&second, 1)));
  storage::FaultyFileLayer full_disk(storage::SystemFiles());
  full_disk.FailAt(storage::FaultyFileLayer::Op::Write, 1, true);
  storage::SetFileLayer(&full_disk);
  const bool stored = StoreGames(kScheduleFile, games);
  storage::SetFileLayer(nullptr);
  EXPECT_GT(full_disk.fired(storage::FaultyFileLayer::Op::Write), 0);
  EXPECT_FALSE(stored);
}

TEST_F(RecordsTest, RemovingAWeekKeepsTheOtherWeeksInOrder) {
  AppendGame(NewGame("05", "01", "17"));
  AppendGame(NewGame("06", "02", "18"));
  AppendGame(NewGame("05", "03", "19"));
  AppendGame(NewGame("07", "04", "20"));
  RemoveWeek(kScheduleFile, "09");  // a week without records changes no record
  EXPECT_EQ(ReadWeekGames("05").size(), 2u);

  RemoveWeek(kScheduleFile, "05");
  EXPECT_TRUE(ReadWeekGames("05").empty());
  storage::DbfTable table = storage::Open(kScheduleFile);
  EXPECT_EQ(table.RecordCount(), 2);
  table.Close();
  EXPECT_EQ(ReadGame(1)->week, "06");
  EXPECT_EQ(ReadGame(2)->week, "07");
}

TEST_F(RecordsTest, ATableThatLacksAFieldIsReadAndWrittenWithoutIt) {
  fs::remove(kScheduleFile);
  std::vector<FieldSpec> fields(kScheduleFields.begin(), kScheduleFields.end());
  std::erase_if(fields, [](const FieldSpec& f) { return std::string(f.name) == "WFG"; });
  CreateSeasonTable(kScheduleFile, fields);

  Game game = NewGame("05", "01", "17");
  game.weather[kFieldGoalWeather] = "IN";
  AppendGame(game);
  AppendGame(NewGame("05", "02", "18"));

  // Without the guard the first missing field would stop every read after it.
  const std::vector<Game> week = ReadWeekGames("05");
  ASSERT_EQ(week.size(), 2u);
  EXPECT_EQ(week[0].weather[kFieldGoalWeather], "");
  EXPECT_EQ(week[0].home_score, "00");
  EXPECT_EQ(week[1].home, "02");

  Game changed = week[1];
  changed.home_score = "31";
  EXPECT_TRUE(RewriteGame(changed));
  EXPECT_EQ(ReadGame(2)->home_score, "31");
}

TEST_F(RecordsTest, AWeeksPicksAreReplacedAndTheOthersKept) {
  CreateSeasonTable(kCompPicksFile, kPickFields);
  auto pick = [](const char* week, const char* home, const char* ats, const char* star) {
    Pick p;
    p.week = week;
    p.home = home;
    p.visitor = "30";
    p.favorite = home;
    p.spread = "03.0";
    p.over_under = "40.0";
    p.ats_pick = ats;
    p.ats_star = star;
    p.total_pick = kPickOver;
    p.total_star = "2";
    return p;
  };
  const Pick first_week[] = {pick("01", "01", "01", "4"), pick("01", "02", "30", "0")};
  const Pick second_week[] = {pick("02", "03", "03", "1")};
  ReplaceWeekPicks(kCompPicksFile, "01", first_week);
  ReplaceWeekPicks(kCompPicksFile, "02", second_week);
  const Pick again[] = {pick("01", "05", "", "")};
  ReplaceWeekPicks(kCompPicksFile, "01", again);

  const std::vector<Pick> all = ReadPicks(kCompPicksFile);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].week, "02");
  EXPECT_EQ(all[0].ats_pick, "03");
  EXPECT_EQ(all[0].total_pick, "OV");
  EXPECT_EQ(all[1].home, "05");
  EXPECT_EQ(all[1].ats_pick, "  ");  // a blank pick is stored blank, full width
  EXPECT_EQ(all[1].ats_star, " ");
  EXPECT_EQ(ReadPicks(kCompPicksFile, "02").size(), 1u);
  EXPECT_TRUE(ReadPicks(kCompPicksFile, "09").empty());
}

// Sets the record count in a table file's header, as a damaged file may have it.
void SetHeaderCount(const std::string& file_name, uint32_t count) {
  std::fstream file(file_name, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(4);
  const char bytes[] = {static_cast<char>(count), static_cast<char>(count >> 8),
                        static_cast<char>(count >> 16), static_cast<char>(count >> 24)};
  file.write(bytes, 4);
}

TEST_F(RecordsTest, ACountFarPastTheFileEndsEveryLoopAtTheFirstMissingRecord) {
  AppendGame(NewGame("05", "01", "17"));
  AppendGame(NewGame("06", "02", "18"));
  SetHeaderCount(kScheduleFile, 2147483647);
  // Each of these would otherwise try two thousand million records.
  EXPECT_EQ(ReadWeekGames("05").size(), 1u);
  EXPECT_EQ(ReadWeekGames("06").size(), 1u);
  EXPECT_FALSE(FindGame("07", "01", "17").has_value());
  RemoveWeek(kScheduleFile, "09");

  CreateSeasonTable(kCompPicksFile, kPickFields);
  Pick pick;
  pick.week = "05";
  pick.home = "01";
  ReplaceWeekPicks(kCompPicksFile, "05", std::span(&pick, 1));
  SetHeaderCount(kCompPicksFile, 2000000000);
  EXPECT_EQ(ReadPicks(kCompPicksFile).size(), 1u);
}

TEST_F(RecordsTest, AWeekGivesItsFirstFifteenGamesOnly) {
  for (int game = 0; game < 20; ++game) AppendGame(NewGame("05", TwoDigitCode(game + 1), "30"));
  const std::vector<Game> week = ReadWeekGames("05");
  ASSERT_EQ(week.size(), kMaxWeekGames);
  EXPECT_EQ(week.back().home, "15");
  RemoveWeek(kScheduleFile, "05");  // every record of the week goes, not only the first 15
  storage::DbfTable table = storage::Open(kScheduleFile);
  EXPECT_EQ(table.RecordCount(), 0);
  table.Close();
}

TEST_F(RecordsTest, ASeasonTableIsMadeWholeOrNotAtAll) {
  fs::remove(kScheduleFile);
  storage::FaultyFileLayer full_disk(storage::SystemFiles());
  full_disk.FailAt(storage::FaultyFileLayer::Op::Write, 3, true);
  storage::SetFileLayer(&full_disk);
  const bool made = CreateSeasonTable(kScheduleFile, kScheduleFields);
  storage::SetFileLayer(nullptr);
  EXPECT_FALSE(made);
  EXPECT_GT(full_disk.fired(storage::FaultyFileLayer::Op::Write), 0);
  EXPECT_TRUE(fs::is_empty(fs::current_path()));

  // A table made whole replaces an empty file of its name, whatever the name's case.
  gvn_test::WriteFile("SCHEDULE.DBF", "");
  ASSERT_TRUE(CreateSeasonTable(kScheduleFile, kScheduleFields));
  EXPECT_FALSE(fs::exists("schedule.dbf.new"));
  EXPECT_GT(fs::file_size("SCHEDULE.DBF"), 0u);
  storage::DbfTable table = storage::Open(kScheduleFile);
  EXPECT_EQ(table.FieldCount(), 25);
  table.Close();
}

// A first visit copies the week's games; a week an older program left with only some of them
// (a kill or a full disk part way) gets the rest on the next visit, none doubled and the picks
// made on the first part kept; a whole week is not written again.
TEST_F(RecordsTest, AWeekCopiedInPartIsCompletedWithoutDoublingAGame) {
  ASSERT_TRUE(CreatePickTable("ABCDEFGH"));
  const std::string table = PickTableName("ABCDEFGH");
  std::vector<Pick> games;
  for (int home = 1; home <= 15; ++home) {
    Pick game;
    game.week = "03";
    game.home = TwoDigitCode(home);
    game.visitor = TwoDigitCode(home + 15);
    game.ats_pick = kNoPick;
    games.push_back(game);
  }
  Pick other_week = games[0];
  other_week.week = "02";
  std::vector<Pick> part{other_week, games[3], games[0], games[7], games[11]};
  part[1].ats_pick = games[3].home;  // a pick made on the part that was there
  AppendPicks(table, part);

  EXPECT_EQ(CopyWeekGames(table, "03", games), WeekCopy::Copied);
  const std::vector<Pick> week = ReadPicks(table, "03");
  ASSERT_EQ(week.size(), 15u);
  std::vector<std::string> homes;
  for (const Pick& pick : week) homes.push_back(pick.home);
  std::sort(homes.begin(), homes.end());
  EXPECT_EQ(std::unique(homes.begin(), homes.end()), homes.end());
  EXPECT_EQ(week[0].ats_pick, games[3].home);
  EXPECT_EQ(ReadPicks(table, "02").size(), 1u);

  const std::string whole = gvn_test::ReadFile(platform::ResolveExistingName(table));
  EXPECT_EQ(CopyWeekGames(table, "03", games), WeekCopy::Present);
  EXPECT_EQ(gvn_test::ReadFile(platform::ResolveExistingName(table)), whole);
  EXPECT_EQ(CopyWeekGames(table, "04", {}), WeekCopy::NoGames);

  // A game whose teams the schedule changed after the copy is not added beside the copied one:
  // the week keeps the schedule's number of games.
  std::vector<Pick> changed = games;
  changed[14].visitor = "29";
  EXPECT_EQ(CopyWeekGames(table, "03", changed), WeekCopy::Present);
  EXPECT_EQ(gvn_test::ReadFile(platform::ResolveExistingName(table)), whole);
}

TEST_F(RecordsTest, APickTableGetsItsCopiesAppendedAndOnlyItsPickFieldsStoredBack) {
  ASSERT_TRUE(CreatePickTable("ABCDEFGH"));
  // New files get lower-case names; the table is found whatever the case.
  const std::string table = platform::ResolveExistingName(PickTableName("ABCDEFGH"));
  auto game = [](const char* week, const char* home) {
    Pick p;
    p.week = week;
    p.home = home;
    p.visitor = "30";
    p.favorite = "30";
    p.spread = "07.0";
    p.over_under = "44.5";
    p.ats_pick = kNoPick;
    p.ats_star = kStarUnrated;
    p.total_pick = kNoPick;
    p.total_star = kStarUnrated;
    p.record = 99;  // not used when appending
    return p;
  };
  AppendPicks(table, std::vector<Pick>{game("04", "01"), game("05", "02"), game("05", "03")});
  const std::string first = RecordBytes(table, 1);

  std::vector<Pick> week = ReadPicks(table, "05");
  ASSERT_EQ(week.size(), 2u);
  EXPECT_EQ(week[0].record, 2);
  EXPECT_EQ(week[1].record, 3);
  // Everything of the pick may change; only the four pick fields reach the record.
  for (Pick& pick : week) {
    pick.home = "29";
    pick.spread = "99.9";
    pick.ats_pick = "30";
    pick.ats_star = "3";
    pick.total_pick = kPickUnder;
    pick.total_star = "0";
  }
  week.push_back(week[0]);
  week.back().record = 7;  // a record that has gone is passed over
  StorePickChoices(table, week);

  EXPECT_EQ(RecordBytes(table, 1), first);
  EXPECT_EQ(RecordBytes(table, 2), " 0502303007.044.5303UN0");
  EXPECT_EQ(RecordBytes(table, 3), " 0503303007.044.5303UN0");
  storage::DbfTable check = storage::Open(table);
  EXPECT_EQ(check.RecordCount(), 3);
  check.Close();
}

TEST_F(RecordsTest, APickTableIsMadeAndRemovedOnlyForAFileKey) {
  for (const char* damaged : {"../../ev", "abcdefgh", "ABCDEFGZ", "ABCDEFG", "////////"}) {
    EXPECT_FALSE(CreatePickTable(damaged)) << damaged;
    EXPECT_FALSE(PickTableExists(damaged)) << damaged;
    EXPECT_FALSE(RemovePickTable(damaged)) << damaged;
  }
  // "abcdefgh.dbf" would name this table under the case-blind file names; it is kept.
  ASSERT_TRUE(CreatePickTable("ABCDEFGH"));
  EXPECT_TRUE(PickTableExists("ABCDEFGH"));
  EXPECT_TRUE(RemovePickTable("ABCDEFGH"));
  EXPECT_FALSE(PickTableExists("ABCDEFGH"));
  EXPECT_TRUE(RemovePickTable("ABCDEFGH"));  // already gone counts as removed
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(".")) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"schedule.dbf"});
}

class StatisticsTest : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override {
    std::vector<FieldSpec> fields{{kTeamNameField, 'C', 21, 0}};
    for (const char* name : kStatisticFields) fields.push_back({name, 'N', 5, 0});
    fields[2] = {kStatisticFields[1], 'N', 6, 2};  // room for three whole digits
    fields.push_back({kStatsFlagField, 'C', 1, 0});
    CreateSeasonTable(kTeamStatFile, fields);
    for (const char* name : {"Team A", "Team B", "Team C"}) {
      TeamStatistics team;
      team.name = name;
      team.value(Statistic::GamesPlayed) = "3";
      team.flag = std::string(name) == "Team B" ? "T" : "F";
      AppendTeamStatistics(team);
    }
  }
  static std::string Padded(const std::string& name) { return name + std::string(21 - name.size(), ' '); }
};

TEST_F(StatisticsTest, ATeamIsReadByRecordAndFoundByNameOrCode) {
  const std::optional<TeamStatistics> b = ReadTeamStatistics(2);
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->name, Padded("Team B"));
  EXPECT_EQ(b->value(Statistic::GamesPlayed), "    3");
  EXPECT_EQ(b->value(Statistic::PassingYards), "     ");
  EXPECT_EQ(b->flag, "T");
  EXPECT_EQ(b->digit_room[0], 5u);
  EXPECT_EQ(b->digit_room[1], 3u);
  EXPECT_FALSE(ReadTeamStatistics(4).has_value());
  EXPECT_FALSE(ReadTeamStatistics(0).has_value());

  const TeamFlags due = TeamsDueForStatistics(kLeague30);
  EXPECT_TRUE(due[1]);
  EXPECT_FALSE(due[2]);
  EXPECT_TRUE(due[3]);
  EXPECT_FALSE(due[4]);

  TeamList names{};
  names[1] = Padded("Team C");  // found by its name, full width
  names[2] = "Team B";          // not the stored text: record 2 by its code
  names[5] = Padded("Nobody");  // neither a name nor a record
  const int codes[] = {1, 2, 5};
  const auto found = FindTeamStatistics(names, codes);
  ASSERT_EQ(found.size(), 3u);
  ASSERT_TRUE(found[0].has_value());
  EXPECT_EQ(found[0]->record, 3);
  ASSERT_TRUE(found[1].has_value());
  EXPECT_EQ(found[1]->record, 2);
  EXPECT_FALSE(found[2].has_value());
}

TEST_F(StatisticsTest, APaddedNameFindsTheLastRecordHoldingItAndABlankNameNone) {
  TeamStatistics again;
  again.name = "Team B";
  again.value(Statistic::GamesPlayed) = "7";
  AppendTeamStatistics(again);  // record 4 holds Team B's name too
  const std::string names[] = {Padded("Team B"), Padded("Team"), "Team", Padded(""), "",
                               Padded("Nobody")};
  const auto found = FindTeamStatisticsContaining(names);
  ASSERT_EQ(found.size(), std::size(names));
  ASSERT_TRUE(found[0].has_value());
  EXPECT_EQ(found[0]->record, 4);  // the last one wins
  EXPECT_FALSE(found[1].has_value());  // the padding keeps "Team" from every longer name
  ASSERT_TRUE(found[2].has_value());
  EXPECT_EQ(found[2]->record, 4);
  EXPECT_EQ(found[2]->value(Statistic::GamesPlayed), "    7");
  for (size_t i = 3; i < std::size(names); ++i) EXPECT_FALSE(found[i].has_value()) << i;
}

TEST_F(StatisticsTest, OnlyReplacedStatisticsAreStoredAndTheFlagsGoBack) {
  TeamStatistics a = *ReadTeamStatistics(1);
  a.value(Statistic::GamesPlayed) = "4";
  a.value(Statistic::PassingYards) = "999";  // not marked replaced: stays blank
  std::array<bool, kStatisticCount> replaced{};
  replaced[static_cast<size_t>(Statistic::GamesPlayed)] = true;
  EXPECT_TRUE(StoreTeamStatistics(a, replaced));

  const TeamStatistics stored = *ReadTeamStatistics(1);
  EXPECT_EQ(stored.value(Statistic::GamesPlayed), "    4");
  EXPECT_EQ(stored.value(Statistic::PassingYards), "     ");
  EXPECT_EQ(stored.flag, "T");

  a.record = 9;
  EXPECT_FALSE(StoreTeamStatistics(a, replaced));

  RestoreStatisticsFlags();
  for (int32_t record = 1; record <= 3; ++record) EXPECT_EQ(ReadTeamStatistics(record)->flag, "F");
}

TEST_F(StatisticsTest, ManyTeamsStoreTheirMarkedStatisticsAndKeepTheirFlags) {
  std::vector<TeamStatistics> teams = {*ReadTeamStatistics(3), *ReadTeamStatistics(2)};
  for (TeamStatistics& team : teams) {
    team.value(Statistic::PointsMade) = "101";
    team.value(Statistic::PointsAllowed) = "77";
    team.value(Statistic::Fumbles) = "5";  // not marked
  }
  std::array<bool, kStatisticCount> replaced{};
  replaced[static_cast<size_t>(Statistic::PointsMade)] = true;
  replaced[static_cast<size_t>(Statistic::PointsAllowed)] = true;
  ASSERT_TRUE(StoreStatistics(kTeamStatFile, teams, replaced));
  for (int32_t record : {2, 3}) {
    const TeamStatistics stored = *ReadTeamStatistics(record);
    EXPECT_EQ(stored.value(Statistic::PointsMade), "  101");
    EXPECT_EQ(stored.value(Statistic::PointsAllowed), "   77");
    EXPECT_EQ(stored.value(Statistic::Fumbles), "     ");
    EXPECT_EQ(stored.value(Statistic::GamesPlayed), "    3");
  }
  EXPECT_EQ(ReadTeamStatistics(3)->flag, "F");
  EXPECT_EQ(ReadTeamStatistics(2)->flag, "T");
  EXPECT_EQ(ReadTeamStatistics(1)->value(Statistic::PointsMade), "     ");

  teams[0].record = 4;
  EXPECT_FALSE(StoreStatistics(kTeamStatFile, teams, replaced));
}

TEST_F(RecordsTest, TheUserListIsWrittenWholeAndReadBack) {
  const User users[] = {{"ABCDEFGH", "Ann Smith"}, {"bad line", ""}, {"QRSTUVWX", "Bob"}};
  ASSERT_TRUE(WriteUsers(users));
  EXPECT_EQ(gvn_test::ReadFile(kUserFile),
            "This line must be here\r\nABCDEFGHAnn Smith\r\nbad line\r\nQRSTUVWXBob\r\n");
  EXPECT_FALSE(fs::exists("user.new"));
  const std::vector<User> read = ReadUsers();
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0], users[0]);
  EXPECT_EQ(read[1], users[1]);
  EXPECT_FALSE(IsFileKey(read[1].file_key));
  EXPECT_TRUE(ReadUsers("no such list").empty());
}

TEST_F(RecordsTest, AUserListThatCannotBeReplacedStaysAsItWas) {
  const User users[] = {{"ABCDEFGH", "Ann"}};
  ASSERT_TRUE(WriteUsers(users));
  const std::string before = gvn_test::ReadFile(kUserFile);
  // The new list cannot be renamed over a directory of that name, nor written into a missing one.
  fs::create_directory("listdir");
  EXPECT_FALSE(WriteUsers(users, "listdir"));
  EXPECT_FALSE(fs::exists("listdir.new"));
  EXPECT_FALSE(WriteUsers(users, "missing/user"));
  EXPECT_EQ(gvn_test::ReadFile(kUserFile), before);
}

}  // namespace
}  // namespace season
