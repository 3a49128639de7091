// The pool formats' side tables: their layouts, what they read back, damaged tables reported and
// never written over, refused entries and failed writes leaving every byte as it was.
#include "season/format_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "storage/dbf_table.h"
#include "storage/file_layer.h"
#include "tests/support/files.h"
#include "tests/support/season_directory.h"
#include "tests/season/scored_game.h"

namespace season {
namespace {

namespace fs = std::filesystem;
using Op = storage::FaultyFileLayer::Op;

// Writes small pick tables into the current directory through the season's own write functions,
// then checks them both as values read back and as raw bytes on disk. The fixture holds the sample
// picks and the week's games, and a test turns on the formats it needs before it stores an entry.
// The byte and directory snapshots taken around a call show that a refused or failed one changed
// nothing. The fault test swaps the file layer for one that fails on demand and has to put the
// default back before it reads.
std::string Bytes(const char* name) {
  std::ifstream file(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Directory iteration has no fixed order, so the names are sorted to compare equal to a literal
// list.
std::vector<std::string> FilesHere() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Each table's fields as the file stores them: name, type and length.
std::vector<std::string> StoredLayout(const char* file_name) {
  storage::OpenedTable opened = storage::TryOpen(file_name);
  std::vector<std::string> layout;
  // A table that does not open gives an empty layout, which shows up as a mismatch in the caller's
  // comparison instead of a null dereference here.
  if (!opened.table) return layout;
  for (int f = 1; f <= opened.table->FieldCount(); ++f)
    layout.push_back(storage::Trim(opened.table->FieldName(f)) + " " + opened.table->FieldType(f) +
                     std::to_string(opened.table->FieldLength(f)));
  return layout;
}

class FormatTablesTest : public gvn_test::SeasonDirectory {
 protected:
  // The fault test installs a layer that lives on its own stack; the reset keeps a later test from
  // reaching it through a stale pointer.
  void TearDown() override { storage::SetFileLayer(nullptr); }
  void TurnOn(const char* list) {
    std::string error;
    // A failed ASSERT in a helper returns from the helper only, so the calling test would go on
    // with the formats not set.
    ASSERT_TRUE(WriteSeasonFormats(*ParseFormatList(list, error)));
  }
  // The 12 fills both characters of the POINTS C2 field. It is more than the two games of week_,
  // yet the plain write takes it: the 1 to N range is checked on entries.
  const std::vector<WinnerPick> confidence_{{"AAAAAAAA", "02", "01", "17", "17", 2},
                                            {"AAAAAAAA", "02", "02", "18", "02", 1},
                                            {"BBBBBBBB", "02", "01", "17", "01", 12}};
  const std::vector<SurvivorPick> survivor_{{"AAAAAAAA", "01", "01"}, {"BBBBBBBB", "01", "02"}};
  // 999 is the widest guess that fits the three characters of POINTS C3.
  const std::vector<TiebreakPick> tiebreak_{{"AAAAAAAA", "02", 41}, {"BBBBBBBB", "02", 999}};
  const std::vector<Game> week_{G("02", "01", "17"), G("02", "02", "18")};
};

TEST_F(FormatTablesTest, EachTableReadsBackWhatWasWrittenInItsLayout) {
  // Missing tables: ats alone, no picks.
  EXPECT_EQ(ReadSeasonFormats().value, FormatSet());
  // A missing table reads as an empty one and is no error, unlike a damaged table.
  ASSERT_TRUE(ReadFormatPicks().ok());
  EXPECT_TRUE(ReadFormatPicks().value.confidence.empty());

  TurnOn("survivor,confidence");
  std::vector<WinnerPick> straight = confidence_;
  // The straight table has no POINTS field, so its picks read back with 0 points; the expected
  // picks must hold 0 as well.
  for (WinnerPick& pick : straight) pick.points = 0;
  ASSERT_TRUE(WriteStraightPicks(straight));
  ASSERT_TRUE(WriteConfidencePicks(confidence_));
  ASSERT_TRUE(WriteSurvivorPicks(survivor_));
  ASSERT_TRUE(WriteTiebreakPicks(tiebreak_));

  // The list went in as "survivor,confidence"; it comes back with ats added and in the fixed order
  // of the formats.
  EXPECT_EQ(FormatListText(ReadSeasonFormats().value), "ats,confidence,survivor");
  const TableRead<FormatPicks> read = ReadFormatPicks();
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.value.straight, straight);
  EXPECT_EQ(read.value.confidence, confidence_);
  EXPECT_EQ(read.value.survivor, survivor_);
  EXPECT_EQ(read.value.tiebreak, tiebreak_);

  using Layout = std::vector<std::string>;
  EXPECT_EQ(StoredLayout(kFormatsFile), (Layout{"FORMAT C10"}));
  EXPECT_EQ(StoredLayout(kStraightFile),
            (Layout{"MEMBER C8", "WEEK C2", "HOME C2", "VISITOR C2", "PICK C2"}));
  EXPECT_EQ(StoredLayout(kConfidenceFile),
            (Layout{"MEMBER C8", "WEEK C2", "HOME C2", "VISITOR C2", "PICK C2", "POINTS C2"}));
  EXPECT_EQ(StoredLayout(kSurvivorFile), (Layout{"MEMBER C8", "WEEK C2", "PICK C2"}));
  EXPECT_EQ(StoredLayout(kTiebreakFile), (Layout{"MEMBER C8", "WEEK C2", "POINTS C3"}));
  // Comparing the whole directory also catches a temporary file left behind by a write.
  EXPECT_EQ(FilesHere(), (std::vector<std::string>{"confiden.dbf", "formats.dbf", "straight.dbf",
                                                   "survivor.dbf", "tiebreak.dbf"}));
}

TEST_F(FormatTablesTest, ADamagedTableIsReportedAndNeverWrittenOver) {
  // With confidence off, the entry below would be Refused for that reason and the damaged table
  // would not be what stops it.
  TurnOn("confidence");
  struct Case {
    const char* name;
    std::function<void()> damage;
  } cases[] = {
      {"not a table", [] { gvn_test::WriteFile(kConfidenceFile, "not a table at all"); }},
      {"a field missing", [] { ASSERT_TRUE(CreateSeasonTable(kConfidenceFile, std::array<FieldSpec, 2>{{{"Member", 'C', 8, 0}, {"Week", 'C', 2, 0}}})); }},
      {"records counted that the file lacks",
       [this] {
         // The previous case left a two-field table here, so a whole one is written first. The
         // plain write replaces even a damaged table; keeping one from being overwritten is the
         // part of StoreWinnerEntry.
         ASSERT_TRUE(WriteConfidencePicks(confidence_));
         std::string bytes = Bytes(kConfidenceFile);
         // Byte 4 is the low byte of the little-endian count in a dBASE header. Three records were
         // written, so a count of 9 promises six that are not there.
         bytes[4] = 9;  // the header's record count
         gvn_test::WriteFile(kConfidenceFile, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage();
    const std::string before = Bytes(kConfidenceFile);
    EXPECT_FALSE(ReadConfidencePicks().ok());
    EXPECT_FALSE(ReadFormatPicks().ok());
    // This entry is valid for week_ (team 01 of 01-17, number 1 of 2), so only the damaged table
    // can stop it. Member and week stay empty because the store call passes them separately.
    const std::vector<WinnerPick> entry{{"", "", "01", "17", "01", 1}};
    const StoredEntry stored = StoreWinnerEntry(Format::Confidence, "CCCCCCCC", "02", entry, week_, {});
    // NotStored tells a table problem from Refused, which is an entry that breaks the rules.
    EXPECT_EQ(stored.result, EntryResult::NotStored);
    EXPECT_NE(stored.why.find(kConfidenceFile), std::string::npos) << stored.why;
    EXPECT_EQ(Bytes(kConfidenceFile), before);
  }
}

TEST_F(FormatTablesTest, AnEntryTakenIsStoredAndARefusedOneChangesNoByte) {
  TurnOn("confidence,survivor,tiebreak");
  ASSERT_TRUE(WriteConfidencePicks(confidence_));
  ASSERT_TRUE(WriteSurvivorPicks(survivor_));
  ASSERT_TRUE(WriteTiebreakPicks(tiebreak_));
  // Week 01 decides the survivors: 01 won 21-14, so AAAAAAAA is still in, and 02 lost 3-10, so
  // BBBBBBBB is out.
  const std::vector<Game> season{G("01", "01", "17", "21", "14"), G("01", "02", "18", "03", "10"),
                                 week_[0], week_[1]};
  const LockTest first_locked = [](const Game& game) { return game.home == "01"; };
  const std::vector<std::string> tables{kConfidenceFile, kSurvivorFile, kTiebreakFile};
  const auto all_bytes = [&] {
    std::vector<std::string> bytes;
    for (const std::string& table : tables) bytes.push_back(Bytes(table.c_str()));
    return bytes;
  };

  const std::vector<WinnerPick> twice{{"", "", "01", "17", "17", 1}, {"", "", "02", "18", "02", 1}};
  const std::vector<WinnerPick> changed_locked{{"", "", "01", "17", "01", 2}};
  const struct {
    const char* name;
    std::function<StoredEntry()> enter;
  } refused[] = {
      {"the same number twice", [&] { return StoreWinnerEntry(Format::Confidence, "CCCCCCCC", "02", twice, week_, {}); }},
      {"a locked game changed", [&] { return StoreWinnerEntry(Format::Confidence, "AAAAAAAA", "02", changed_locked, week_, first_locked); }},
      {"a format the season has off", [&] { return StoreWinnerEntry(Format::Straight, "CCCCCCCC", "02", changed_locked, week_, {}); }},
      {"a member that is no file key", [&] { return StoreWinnerEntry(Format::Confidence, "../x", "02", twice, week_, {}); }},
      {"a survivor team used twice", [&] { return StoreSurvivorEntry("AAAAAAAA", "02", "01", season, {}); }},
      {"a survivor out after a loss", [&] { return StoreSurvivorEntry("BBBBBBBB", "02", "18", season, {}); }},
      {"a survivor pick after the lock", [&] { return StoreSurvivorEntry("AAAAAAAA", "02", "17", season, first_locked); }},
      {"a tiebreak after the lock", [&] { return StoreTiebreakEntry("AAAAAAAA", "02", 50, week_, [](const Game&) { return true; }); }},
  };
  // One snapshot serves the whole loop because no refused case may change a byte; taking the three
  // tables together also catches a write to the wrong one.
  const std::vector<std::string> before = all_bytes();
  for (const auto& c : refused) {
    const StoredEntry stored = c.enter();
    EXPECT_EQ(stored.result, EntryResult::Refused) << c.name;
    EXPECT_NE(stored.why, "") << c.name;
    EXPECT_EQ(all_bytes(), before) << c.name;
  }

  // 01-17 is locked, but CCCCCCCC has no stored pick on it, so leaving it out of the entry changes
  // nothing locked.
  EXPECT_EQ(StoreWinnerEntry(Format::Confidence, "CCCCCCCC", "02",
                             std::vector<WinnerPick>{{"", "", "02", "18", "18", 2}}, week_, first_locked).why,
            "");
  EXPECT_EQ(StoreSurvivorEntry("AAAAAAAA", "02", "18", season, first_locked).why, "");
  // An empty guess removes the stored 999, which leaves only the guess of AAAAAAAA in the table.
  EXPECT_EQ(StoreTiebreakEntry("BBBBBBBB", "02", std::nullopt, week_, {}).why, "");
  const FormatPicks picks = ReadFormatPicks().value;
  EXPECT_EQ(picks.confidence.back(), (WinnerPick{"CCCCCCCC", "02", "02", "18", "18", 2}));
  EXPECT_EQ(picks.survivor.back(), (SurvivorPick{"AAAAAAAA", "02", "18"}));
  EXPECT_EQ(picks.tiebreak, (std::vector<TiebreakPick>{tiebreak_[0]}));
}

TEST_F(FormatTablesTest, AWriteThatFailsAnywhereLeavesTheTableAsItWas) {
  const std::vector<SurvivorPick> more{survivor_[0], survivor_[1], {"CCCCCCCC", "01", "17"}};
  for (Op op : {Op::Create, Op::CreateNew, Op::Open, Op::Write, Op::Resize, Op::Close, Op::Sync, Op::Rename}) {
    // The fault moves one call further on each round. If a write makes three calls of this kind,
    // rounds 1 to 3 fail one of them, and round 4 meets no fault and ends the loop.
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE(testing::Message() << "fault " << static_cast<int>(op) << " at call " << nth);
      ASSERT_TRUE(WriteSurvivorPicks(survivor_));
      const std::string before = Bytes(kSurvivorFile);
      storage::FaultyFileLayer faulty(storage::SystemFiles());
      faulty.FailAt(op, nth);
      storage::SetFileLayer(&faulty);
      const bool written = WriteSurvivorPicks(more);
      // The default layer must be back before the checks, or their own reads could run into the
      // fault.
      storage::SetFileLayer(nullptr);
      // Either the whole new table or the old one, and nothing left beside it.
      EXPECT_EQ(ReadSurvivorPicks().value, written ? more : survivor_);
      // A fault may fire and the write still report success, so the old bytes are required only
      // when it reports failure.
      if (!written) {
        EXPECT_EQ(Bytes(kSurvivorFile), before);
      }
      EXPECT_EQ(FilesHere(), std::vector<std::string>{kSurvivorFile});
      if (faulty.fired(op) == 0) {
        EXPECT_TRUE(written);
        break;
      }
    }
  }
}

}  // namespace
}  // namespace season
