// The 32-team distribution <build>/dist-32 installed by setup: the 32-team football.dat and
// teamstat.dbf, the 1966-2024 history for bonus and the 2024 season's schedule in prove_it, and
// nothing of the 30-team league's past seasons.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "season/codes.h"
#include "storage/dbf_table.h"
#include "tests/setup/setup_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScoresFile = GVN_SHARED_DATA_DIR "/spreadspoke_scores.csv";
const fs::path kDistribution32 = fs::path(GVN_BIN_DIR).parent_path() / "dist-32";

using Setup32 = setup_test::SetupTest;

TEST_F(Setup32, TheDefaultAnswersInstallThe32TeamSeason) {
  ASSERT_EQ(Drive("key enter\nkey enter\nkey enter\nkey enter\n", kDistribution32), 0) << output_;
  const fs::path base = c_ / "GVN";
  EXPECT_EQ(season::ReadLeague((base / "football.dat").string()), season::kLeague32);
  EXPECT_TRUE(setup_test::ReadFile(base / "football.dat") ==
              setup_test::ReadFile(fs::path(GVN_SHARE_DIR) / "league-32" / "football.dat"));
  EXPECT_TRUE(setup_test::ReadFile(base / "teamstat.dbf") ==
              setup_test::ReadFile(fs::path(GVN_SHARE_DIR) / "league-32" / "teamstat.dbf"));
  EXPECT_TRUE(setup_test::ReadFile(base / "bonus" / "search.dbf") ==
              setup_test::ReadFile(fs::path(GVN_SHARE_DIR) / "league-32" / "search.dbf"));
  EXPECT_TRUE(fs::exists(base / "gvn_135.exe"));
  // The guide and the past season's notes speak of the 32-team league.
  EXPECT_NE(setup_test::ReadFile(base / "gvn.txt").find("RESTORE makes all 32"), std::string::npos);
  EXPECT_NE(setup_test::ReadFile(base / "prove_it" / "prove_it.doc").find("SCHED24"), std::string::npos);
  EXPECT_EQ(setup_test::ReadFile(base / "prove_it" / "prove_it.doc").find("SCHED95"), std::string::npos);
  EXPECT_FALSE(fs::exists(base / "prove_it" / "sched95"));
  EXPECT_FALSE(fs::exists(base / "prove_it" / "sched96"));
  if (!fs::exists(kScoresFile)) return;
  ASSERT_TRUE(fs::exists(base / "prove_it" / "sched24"));
  fs::copy_file(base / "prove_it" / "sched24", "sched24");  // opening may write the header back
  storage::DbfTable table = storage::Open("sched24");
  EXPECT_EQ(table.RecordCount(), 285);  // 272 games of 18 weeks and 13 of the playoffs
  table.Close();

  // The 30-team distribution does not have it.
  EXPECT_FALSE(fs::exists(setup_test::kDistribution / "sched24"));
}

}  // namespace
