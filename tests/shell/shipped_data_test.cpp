// The shipped season files as the build leaves them in <build>/share: football.dat's lines,
// teamstat.dbf's layout and values, and the four pictures as the picture reader takes them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "season/codes.h"
#include "season/tables.h"
#include "storage/dbf_table.h"
#include "tests/support/files.h"
#include "tests/support/season_directory.h"
#include "ui/toolkit.h"

namespace {

namespace fs = std::filesystem;

std::string Shipped(const std::string& name) { return (fs::path(GVN_SHARE_DIR) / name).string(); }
std::string ShippedBytes(const std::string& name) { return gvn_test::ReadFile(Shipped(name)); }

// The teams by nickname in team code order: AFC 1-15, then NFC 16-30.
constexpr const char* kNicknames[] = {
    "Ravens",    "Bills",    "Bengals",  "Broncos",  "Oilers",  "Colts",   "Jaguars", "Chiefs",
    "Dolphins",  "Patriots", "Jets",     "Raiders",  "Steelers", "Chargers", "Seahawks",
    "Cardinals", "Falcons",  "Panthers", "Bears",    "Cowboys", "Lions",   "Packers", "Vikings",
    "Saints",    "Giants",   "Eagles",   "Rams",     "49ers",   "Buccaneers", "Redskins",
};
static_assert(std::size(kNicknames) == season::kTeamCount);

TEST(ShippedFootballDat, EveryLineEndsInCrLfAndTheLayoutHolds) {
  const std::string bytes = ShippedBytes("football.dat");
  ASSERT_FALSE(bytes.empty());
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t lf = bytes.find('\n', start);
    ASSERT_NE(lf, std::string::npos) << "the last line has no line end";
    ASSERT_GT(lf, start) << "an LF without its CR at byte " << lf;
    ASSERT_EQ(bytes[lf - 1], '\r') << "an LF without its CR at byte " << lf;
    lines.push_back(bytes.substr(start, lf - 1 - start));
    start = lf + 1;
  }
  ASSERT_EQ(lines.size(), 1u + season::kStatisticCount + season::kTeamCount);
  for (const std::string& line : lines) EXPECT_EQ(line.find('\r'), std::string::npos) << line;

  // A label line ends in one character the statistics screen leaves off, so that character
  // must not be part of a word, and what is left is the label.
  for (int i = 0; i < season::kStatisticCount; ++i) {
    const std::string& label = lines[static_cast<size_t>(1 + i)];
    ASSERT_GE(label.size(), 2u) << "label " << i + 1;
    const char last = label.back();
    EXPECT_TRUE(last != ' ' && !std::isalnum(static_cast<unsigned char>(last))) << label;
    EXPECT_NE(label[label.size() - 2], ' ') << label;
    EXPECT_LE(label.size(), 255u);
  }
}

TEST(ShippedFootballDat, TeamNamesAreFullNamesInTeamCodeOrder) {
  const season::TeamList teams = season::ReadTeamList(Shipped("football.dat"));
  for (int code = 1; code <= season::kTeamCount; ++code) {
    const std::string& name = teams[static_cast<size_t>(code)];
    SCOPED_TRACE(name);
    EXPECT_LE(name.size(), 21u);
    ASSERT_FALSE(name.empty());
    EXPECT_NE(name.front(), ' ');
    EXPECT_NE(name.back(), ' ');
    // City and nickname: the short name is the nickname with its one blank in front.
    EXPECT_EQ(season::ShortName(name), std::string(" ") + kNicknames[code - 1]);
    EXPECT_GT(name.size(), season::ShortName(name).size());
  }
}

using ShippedTeamstat = gvn_test::SeasonDirectory;

TEST_F(ShippedTeamstat, ThirtyTeamsWithZeroStatisticsAndEveryFlagDue) {
  const season::TeamList teams = season::ReadTeamList(Shipped("football.dat"));
  platform::HeadlessScope scope;  // the table engine's error tone
  // Opened from a copy: a table opens for writing, and other tests copy the shipped file.
  CopyShippedFiles();
  storage::DbfTable table = storage::Open(season::kTeamStatFile);
  ASSERT_EQ(table.FieldCount(), 2 + season::kStatisticCount);
  EXPECT_EQ(table.RecordCount(), season::kTeamCount);

  EXPECT_EQ(table.FieldName(1), "TEAM__NAME");
  EXPECT_EQ(table.FieldType(1), 'C');
  EXPECT_EQ(table.FieldLength(1), 21);
  for (int i = 0; i < season::kStatisticCount; ++i) {
    const int field = 2 + i;
    std::string upper = season::kStatisticFields[static_cast<size_t>(i)];
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(table.FieldName(field), upper);
    EXPECT_EQ(table.FieldType(field), 'N') << upper;
    EXPECT_EQ(table.FieldDecimals(field), 0) << upper;
    EXPECT_GE(table.FieldLength(field), 5) << upper;  // a season's passing yards, with room
  }
  const int flag = 2 + season::kStatisticCount;
  EXPECT_EQ(table.FieldName(flag), "STATS_FLAG");
  EXPECT_EQ(table.FieldType(flag), 'C');
  EXPECT_EQ(table.FieldLength(flag), 1);

  for (int record = 1; record <= season::kTeamCount; ++record) {
    table.GoToRecord(record);
    EXPECT_FALSE(table.IsDeleted()) << record;
    std::string name = teams[static_cast<size_t>(record)];
    name.resize(21, ' ');
    EXPECT_EQ(table.GetFieldByName("team__name"), name) << record;
    for (const char* statistic : season::kStatisticFields) {
      // A stored 0, right-aligned: blanks would not convert.
      const std::string value = table.GetFieldByName(statistic);
      EXPECT_EQ(value, std::string(value.size() - 1, ' ') + "0") << record << " " << statistic;
    }
    EXPECT_EQ(table.GetFieldByName("stats_flag"), "F") << record;
  }
  EXPECT_EQ(table.TakeError(), storage::kDbfOk);
  table.Close();
}

// ---------------------------------------------------------------------------------------------
// The pictures: 16-colour uncompressed BMP, the pixel rows straight after the 16-entry palette,
// each file as long as its rows; the small ones fit a message box left of its text and below
// its title bar, the title picture fits the viewport from (45, 430) up.

uint32_t Le32(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}
uint32_t Le16(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
}

struct PictureCase {
  const char* name;
  uint32_t max_width, max_height;
};
// A message box puts its picture's lower left corner 2 right of the box's edge and 60 below its
// top; the title bar ends 18 below the top and the text starts 50 right of the edge.
constexpr PictureCase kPictures[] = {
    {"mouse.001", 48, 42},
    {"nofile.001", 48, 42},
    {"warning.001", 48, 42},
    {"main.001", 640 - 45, 431},
};

TEST(ShippedPictures, SixteenColourBitmapsThatFitWhereTheyAreShown) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.name);
    const std::string bytes = ShippedBytes(c.name);
    ASSERT_GE(bytes.size(), 54u + 64u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(Le16(bytes, 26), 1u);   // planes
    EXPECT_EQ(Le16(bytes, 28), 4u);   // bits per pixel
    EXPECT_EQ(Le32(bytes, 30), 0u);   // no compression
    EXPECT_EQ(Le32(bytes, 10), 118u);  // pixels right after the palette, where they are read
    const uint32_t width = Le32(bytes, 18);
    const uint32_t height = Le32(bytes, 22);
    EXPECT_GT(width, 0u);
    EXPECT_GT(height, 0u);
    EXPECT_LE(width, c.max_width);
    EXPECT_LE(height, c.max_height);
    const uint32_t row_bytes = ((width + 1) / 2 + 3) / 4 * 4;
    EXPECT_EQ(bytes.size(), 118u + static_cast<size_t>(row_bytes) * height);
    EXPECT_EQ(Le32(bytes, 2), bytes.size());
  }
}

TEST(ShippedPictures, TheReaderDrawsEachInsideItsRectangleAndNothingElse) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.name);
    platform::HeadlessScope scope;
    ui::StartGraphics();
    const std::string bytes = ShippedBytes(c.name);
    ASSERT_GE(bytes.size(), 54u);
    const int width = static_cast<int>(Le32(bytes, 18));
    const int height = static_cast<int>(Le32(bytes, 22));
    // Lower left corner at (45, 430) in a full-screen viewport; a refusal would write its text
    // at the current position (0, 0), outside the picture.
    constexpr int kLeft = 45, kBottom = 430;
    ui::ShowBitmap(Shipped(c.name), kLeft, kBottom);
    int inside = 0, outside = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const bool in = x >= kLeft && x < kLeft + width && y > kBottom - height && y <= kBottom;
        if (gfx::ScreenPixel(x, y) != 0) ++(in ? inside : outside);
      }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, width * height / 8);
  }
}

}  // namespace
