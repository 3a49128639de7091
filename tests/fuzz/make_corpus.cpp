// Writes the seed corpus of every fuzz target, tests/fuzz/corpus/<target>/<seed>: sound inputs
// of each reader and the damaged forms its code refuses, made with the project's own table
// engine and writers, so that no outside file (and nothing made from the real game data) is
// copied in.
//
//   fuzz_make_corpus DIR          writes every seed into DIR/<target>/
//   fuzz_make_corpus --check DIR  fails, naming the seed, when DIR holds a seed that differs from
//                                 what would be written, lacks one, or holds one not made here
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless.h"
#include "season/codes.h"
#include "season/format_tables.h"
#include "season/tables.h"
#include "season/users.h"
#include "storage/dbf_table.h"
#include "storage/file_layer.h"
#include "tests/fuzz/seed_tables.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// One corpus file: `target` is the folder under the corpus directory and `name` the file in it.
// The pair has to be unique. Two seeds with the same pair would share a path, so the later would
// overwrite the earlier and Check would report the earlier as differing.
struct Seed {
  std::string target;
  std::string name;
  Bytes bytes;
};

// Keeps the view's full length, so zero bytes inside a text survive; zero_byte.csv depends on
// that.
Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Overwrites `size` bytes with the value, lowest byte first: 0x7fffffff at 4 with size 4 becomes
// ff ff ff 7f. The bytes must already exist, as nothing here grows the vector, and bits above
// `size` bytes are dropped.
void PutLe(Bytes& bytes, size_t at, int size, uint32_t value) {
  for (int i = 0; i < size; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// --- Tables ------------------------------------------------------------------------------------

constexpr size_t kCountAt = 4, kHeaderLengthAt = 8, kRecordLengthAt = 10;
// The type and length offsets count from the start of a descriptor, not of the file; AddTableSeeds
// adds them to the position of the descriptor it damages.
constexpr size_t kDescriptorSize = 32, kDescriptorTypeAt = 11, kDescriptorLengthAt = 16;

// The inverse of PutLe. Each byte is widened to 32 bits before the shift, so a top byte of 0x80 or
// more does not shift into a sign bit.
uint32_t GetLe(const Bytes& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = 0; i < size; ++i) value |= static_cast<uint32_t>(bytes[at + static_cast<size_t>(i)]) << (8 * i);
  return value;
}

// One field of each type that SampleFor in fuzz_table.cpp tells apart. The one-byte logical field
// stays last, because the damaged seeds below change the last descriptor.
const gvn_fuzz::SeedField kEveryType[] = {
    {"NAME", 'C', 10, 0}, {"COUNT", 'N', 4, 0}, {"RATE", 'F', 6, 2}, {"DAY", 'D', 8, 0}, {"OK", 'L', 1, 0},
};

// Takes the field layouts from the season code's own specs, in their order, so the schedule and
// pick seeds follow when those specs change.
std::vector<gvn_fuzz::SeedField> FromSpecs(std::span<const season::FieldSpec> specs) {
  std::vector<gvn_fuzz::SeedField> fields;
  for (const season::FieldSpec& spec : specs) fields.push_back({spec.name, spec.type, spec.length, spec.decimals});
  return fields;
}

// Builds sound tables in a memory file layer, then derives broken ones from a single sound one.
// The fixed date of the headless machine matters to --check: with today's date in the headers the
// same seeds would differ from one day to the next.
void AddTableSeeds(std::vector<Seed>& seeds) {
  platform::HeadlessScope machine;  // the date stamped in every header: 1 September 1996
  storage::MemoryFiles files;
  storage::SetFileLayer(&files);

  storage::CreateTableFile("new.dbf");
  gvn_fuzz::BuildTable("every_type.dbf", kEveryType,
                       {{"Ann", "12", "3.25", "09/01/96", "T"},
                        {"Bob", "-7", "0.5", "12/31/95", "F"},
                        {"Cy", "0", "99.99", "02/29/96", "Y"}},
                       {2});
  std::vector<std::vector<std::string>> many;
  // The day is 1 + i % 9, which stays between 1 and 9, so the literal zero before it gives two
  // digits: row 8 has 10/09/96, row 9 has 10/01/96 and row 40 has 10/05/96.
  for (int i = 1; i <= 40; ++i) many.push_back({"row " + std::to_string(i), std::to_string(i), "1.5", "10/0" + std::to_string(1 + i % 9) + "/96", "N"});
  gvn_fuzz::BuildTable("forty_rows.dbf", kEveryType, many, {3, 17, 40});
  gvn_fuzz::BuildTable("schedule.dbf", FromSpecs(season::kScheduleFields),
                       {{"01", "02", "17", "02", "-3.5", "41.0"}, {"01", "20", "25", "20", "-7", "38.5"}});
  gvn_fuzz::BuildTable("picks.dbf", FromSpecs(season::kPickFields),
                       {{"01", "02", "17", "02", "-3.5", "41.0", "02", "3", "OV", "1"}});
  // The layer is a global pointer to the local `files`, so it is cleared before the function
  // returns. The tables can still be fetched afterwards, straight from `files`.
  storage::SetFileLayer(nullptr);

  // These names must match the tables made above, since the result of Get is dereferenced without
  // a test.
  for (const char* name : {"new.dbf", "every_type.dbf", "forty_rows.dbf", "schedule.dbf", "picks.dbf"}) {
    seeds.push_back({"table", name, *files.Get(name)});
  }

  // The damaged forms Open refuses or the loops must stop on, cut from every_type.dbf.
  const Bytes sound = *files.Get("every_type.dbf");
  // Both lengths are read back from the finished table instead of being worked out here, so the
  // cuts below land on the boundaries the engine really wrote.
  const uint32_t header_length = GetLe(sound, kHeaderLengthAt, 2);
  const uint32_t record_length = GetLe(sound, kRecordLengthAt, 2);
  // Descriptors start after the 32-byte fixed header. With five fields the last one is at 32 + 32
  // * 4 = 160.
  const size_t last_descriptor = 32 + kDescriptorSize * (std::size(kEveryType) - 1);
  // Each call changes a fresh copy of the sound table, so a seed carries one kind of damage and
  // the order of the calls does not matter.
  auto damaged = [&](const char* name, auto change) {
    Bytes bytes = sound;
    change(bytes);
    seeds.push_back({"table", name, bytes});
  };
  damaged("count_far_past_the_end.dbf", [](Bytes& b) { PutLe(b, kCountAt, 4, 0x7fffffff); });
  // All bits set reads as -1 when the count is taken as a signed 32-bit number.
  damaged("count_negative.dbf", [](Bytes& b) { PutLe(b, kCountAt, 4, 0xffffffff); });
  damaged("record_length_0.dbf", [](Bytes& b) { PutLe(b, kRecordLengthAt, 2, 0); });
  // Three bytes less than the fields need, so the last fields reach past the end of the stated
  // record.
  damaged("record_length_short.dbf", [&](Bytes& b) { PutLe(b, kRecordLengthAt, 2, record_length - 3); });
  // One byte less than the fixed header itself, leaving no room for even the terminator.
  damaged("header_length_31.dbf", [](Bytes& b) { PutLe(b, kHeaderLengthAt, 2, 31); });
  // 32 + 32 * 256 + 1 = 8225 still fits the two-byte length but describes 256 fields, one more
  // than an 8-bit field count can hold. Only the number changes; the descriptors are not added.
  damaged("header_length_256_fields.dbf", [](Bytes& b) { PutLe(b, kHeaderLengthAt, 2, 32 + 32 * 256 + 1); });
  damaged("no_terminator.dbf", [&](Bytes& b) { b[header_length - 1] = ' '; });
  damaged("unknown_field_type.dbf", [&](Bytes& b) { b[last_descriptor + kDescriptorTypeAt] = 'X'; });
  damaged("field_past_the_record.dbf", [&](Bytes& b) { b[last_descriptor + kDescriptorLengthAt] = 200; });
  // Keeps the header, the first record and half of the second, while the header still counts three
  // records.
  damaged("cut_in_a_record.dbf", [&](Bytes& b) { b.resize(header_length + record_length + record_length / 2); });
  // 50 bytes end 18 bytes into the first descriptor; the next seed, at 20 bytes, ends inside the
  // fixed header.
  damaged("cut_in_the_descriptors.dbf", [](Bytes& b) { b.resize(50); });
  damaged("cut_in_the_header.dbf", [](Bytes& b) { b.resize(20); });
}

// --- Pack journals -------------------------------------------------------------------------------

constexpr size_t kTrailerSize = 18;  // magic (8), first position (4), kept count (4), record length (2)

// Gets a real journal by making Pack fail at the first write, then the second and so on, with
// fresh files each time, until a run leaves journal bytes behind. The variants are edits of that
// journal, so they follow the engine's format. The limit of 64 tries keeps the loop from running
// on if no run leaves one.
void AddPackJournalSeeds(std::vector<Seed>& seeds) {
  // A pack cut short once its journal is complete: every write after the journal's trailer fails.
  const Bytes table = gvn_fuzz::PackTableBytes();
  const std::string journal_name = std::string(gvn_fuzz::kPackTableName) + ".pak";
  Bytes complete;
  for (int failing = 1; complete.empty() && failing < 64; ++failing) {
    platform::HeadlessScope machine;
    storage::MemoryFiles files;
    files.Put(gvn_fuzz::kPackTableName, table);
    storage::FaultyFileLayer faulty(files);
    storage::SetFileLayer(&faulty);
    {
      // The table lives in its own block so that it is destroyed while the failing layer is still
      // installed and the beep is still off.
      storage::DbfTable packed = storage::Open(gvn_fuzz::kPackTableName);
      storage::ErrorBeep = false;
      // Armed only after Open, so the write number counts from the start of the pack and the table
      // itself opens normally.
      faulty.FailAt(storage::FaultyFileLayer::Op::Write, failing, true);
      packed.Pack();
    }
    storage::ErrorBeep = true;
    storage::SetFileLayer(nullptr);
    // Read from the memory files underneath, not through the layer whose writes fail.
    if (auto journal = files.Get(journal_name)) complete = *journal;
  }
  // Also guards the subtraction below, which would wrap round to a huge offset for a journal
  // shorter than its trailer.
  if (complete.size() < kTrailerSize) {
    std::fprintf(stderr, "fuzz_make_corpus: no pack left a complete journal\n");
    std::exit(1);
  }
  const size_t trailer = complete.size() - kTrailerSize;
  auto variant = [&](const char* name, auto change) {
    Bytes bytes = complete;
    change(bytes);
    seeds.push_back({"pack_journal", name, bytes});
  };
  variant("complete.pak", [](Bytes&) {});
  variant("cut_by_one_byte.pak", [](Bytes& b) { b.pop_back(); });
  // Drops exactly the 18 trailer bytes, so the records are there but nothing marks the journal
  // complete.
  variant("records_only.pak", [&](Bytes& b) { b.resize(trailer); });
  variant("wrong_magic.pak", [&](Bytes& b) { b[trailer] = 'X'; });
  // The trailer's first position follows its 8-byte magic, the kept count is at 12 and the record
  // length at 16.
  variant("first_position_0.pak", [&](Bytes& b) { PutLe(b, trailer + 8, 4, 0); });
  // 7 is one more than the six records fuzz_pack_journal.cpp allows the opened table to hold.
  variant("kept_past_the_count.pak", [&](Bytes& b) { PutLe(b, trailer + 12, 4, 7); });
  // Adds one to the length already there, so it is wrong whatever record length the pack table
  // has.
  variant("other_record_length.pak", [&](Bytes& b) { PutLe(b, trailer + 16, 2, GetLe(b, trailer + 16, 2) + 1); });
  variant("trailer_only.pak", [&](Bytes& b) { b.erase(b.begin(), b.begin() + static_cast<long>(trailer)); });
  seeds.push_back({"pack_journal", "empty.pak", {}});
}

// --- Pictures ------------------------------------------------------------------------------------

struct Picture {
  // The defaults describe a sound 5 by 3 picture, so a seed names only the members it changes. A
  // negative height is the bitmap format's mark for rows stored from the top down.
  int32_t width = 5;
  int32_t height = 3;
  // Bits, compression and planes change header numbers only. Bitmap writes the palette and two
  // pixels to a byte whatever they say.
  uint16_t bits = 4;
  uint32_t compression = 0;
  uint16_t planes = 1;
};

// A Windows bitmap with a 16-entry palette (entry 0 black with reserved 0, so transparent) and
// rows of colours (x + y) mod 16; rows stop at `rows_written` when that is smaller than the height.
Bytes Bitmap(const Picture& p, int32_t rows_written = INT32_MAX) {
  // Two pixels share a byte and rows are padded to four bytes: width 5 needs 3 bytes and takes 4,
  // width 9 needs 5 and takes 8. The sum is done in 64 bits because adding 1 to a width of
  // 0x7fffffff would overflow 32.
  const auto row_length = static_cast<uint64_t>(((int64_t{p.width} + 1) / 2 + 3) / 4 * 4);
  // The absolute value gives a top-down picture its rows too: a height of -3 writes three.
  const int32_t rows = std::min(std::abs(p.height), rows_written);
  // 14 bytes of file header, 40 of picture header and 16 palette entries of 4 bytes, all zero to
  // start with. Pixels therefore begin at 118, the offset stored at 10.
  Bytes bytes(54 + 64, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutLe(bytes, 10, 4, 54 + 64);
  PutLe(bytes, 14, 4, 40);
  PutLe(bytes, 18, 4, static_cast<uint32_t>(p.width));
  PutLe(bytes, 22, 4, static_cast<uint32_t>(p.height));
  PutLe(bytes, 26, 2, p.planes);
  PutLe(bytes, 28, 2, p.bits);
  PutLe(bytes, 30, 4, p.compression);
  // Starts at 1 so that entry 0 keeps its zeros. Entry 15 comes out as blue 240, green 15, red
  // 120.
  for (int i = 1; i < 16; ++i) {
    bytes[54 + 4 * static_cast<size_t>(i)] = static_cast<uint8_t>(i * 16);           // blue
    bytes[54 + 4 * static_cast<size_t>(i) + 1] = static_cast<uint8_t>(255 - i * 16);  // green
    bytes[54 + 4 * static_cast<size_t>(i) + 2] = static_cast<uint8_t>(i * 8);         // red
  }
  for (int32_t y = 0; y < rows; ++y) {
    for (uint64_t i = 0; i < row_length; ++i) {
      // The left pixel goes in the high half of the byte. Pixels past the width are 0, so for
      // width 5 the first row is 01 23 40 00 and the second 12 34 50 00.
      const auto x = static_cast<int64_t>(2 * i);
      const auto high = static_cast<int>(x < p.width ? (x + y) % 16 : 0);
      const auto low = static_cast<int>(x + 1 < p.width ? (x + 1 + y) % 16 : 0);
      bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
  }
  // The file size is filled in last, once the rows have been appended, so it is the true size even
  // when rows were left out.
  PutLe(bytes, 2, 4, static_cast<uint32_t>(bytes.size()));
  return bytes;
}

void AddBitmapSeeds(std::vector<Seed>& seeds) {
  auto add = [&](const char* name, Bytes bytes) { seeds.push_back({"bitmap", name, std::move(bytes)}); };
  add("sixteen_colours_5x3.bmp", Bitmap({}));
  add("one_pixel.bmp", Bitmap({.width = 1, .height = 1}));
  add("wider_than_the_screen.bmp", Bitmap({.width = 700, .height = 2}));
  add("taller_than_the_screen.bmp", Bitmap({.width = 3, .height = 600}));
  // The header promises 8 rows of 8 bytes but only 3 rows, 24 bytes, follow.
  add("rows_cut_short.bmp", Bitmap({.width = 9, .height = 8}, 3));
  add("top_down.bmp", Bitmap({.width = 4, .height = -3}));
  // No rows are written, which keeps the seed at 118 bytes; a single row of this width would take
  // a gigabyte.
  add("huge_dimensions.bmp", Bitmap({.width = 0x7fffffff, .height = 0x7fffffff}, 0));
  add("eight_bits.bmp", Bitmap({.bits = 8}));
  add("twenty_four_bits.bmp", Bitmap({.bits = 24}));
  add("one_bit.bmp", Bitmap({.bits = 1}));
  add("compressed.bmp", Bitmap({.compression = 2}));
  add("two_planes.bmp", Bitmap({.planes = 2}));
  Bytes cut = Bitmap({});
  // Leaves 20 palette bytes, five of the sixteen entries, and no pixels.
  cut.resize(54 + 20);
  add("palette_cut_short.bmp", cut);
  add("not_a_bitmap.txt", BytesOf("This is not a picture.\r\n"));
}

// --- football.dat ---------------------------------------------------------------------------------

std::string FootballText(const std::string& ending) {
  // The order matters: fuzz_football_dat.cpp takes the lines from index 26 on as teams, so the
  // title and the statistic labels must come first.
  std::string text = "Gridvane team and label file" + ending;
  for (int i = 1; i <= season::kStatisticCount; ++i) text += "Statistic number " + std::to_string(i) + ":" + ending;
  for (int i = 1; i <= season::kTeamCount; ++i) text += "Town " + std::to_string(i) + " Team" + std::to_string(i) + ending;
  return text;
}

void AddFootballSeeds(std::vector<Seed>& seeds) {
  auto add = [&](const char* name, const std::string& text) { seeds.push_back({"football_dat", name, BytesOf(text)}); };
  const std::string crlf = FootballText("\r\n");
  add("cr_lf.dat", crlf);
  add("lf.dat", FootballText("\n"));
  // Takes off both bytes of the last CR LF, so the final team line ends with the text.
  add("no_last_ending.dat", crlf.substr(0, crlf.size() - 2));
  add("ctrl_z_at_the_end.dat", crlf + "\x1a");
  // Puts a CR inside a line, another just before a CR LF, and one as the very last byte.
  add("lone_cr_in_lines.dat", "a\rb\r\nc\r\r\nd\r");
  // One line well over the 255-character limit, then one exactly at it whose ending has an extra
  // CR, then the sound text, to show whether reading recovers.
  add("long_line.dat", std::string(300, 'x') + "\r\n" + std::string(255, 'y') + "\r\r\n" + crlf);
  add("blank_tail.dat", crlf + std::string(200, '\n'));
  add("short.dat", crlf.substr(0, crlf.size() / 3));
  add("empty.dat", "");
}

// --- The user list -------------------------------------------------------------------------------

void AddUserListSeeds(std::vector<Seed>& seeds) {
  auto add = [&](const char* name, const std::string& text) { seeds.push_back({"user_list", name, BytesOf(text)}); };
  const std::string first = std::string(season::kUserFirstLine) + "\r\n";
  add("two_users", first + "ABCDEFGHAnn Example\r\nQWERTYUIBob Sample\r\n");
  add("first_line_only", first);
  add("empty", "");
  // In turn: lower-case letters, a path in place of a key, a letter past Y, a line shorter than a
  // key, and an empty line.
  add("damaged_keys", first + "abcdefghlower case\r\n../../etc/passwd\r\nABCDEFGZone letter past Y\r\nSHORT\r\n\r\n");
  add("lf_and_long_line", std::string(season::kUserFirstLine) + "\nABCDEFGH" + std::string(300, 'n') + "\nWXYWXYWX\r");
  std::string full = first;
  // The first line counts towards the limit, hence one user fewer than the list has lines.
  for (int i = 0; i < season::kMaxUserListLines - 1; ++i) {
    std::string key(season::kFileKeyLength, 'A');
    // The last two letters count in base 25, A to Y, so the keys differ and avoid Z: user 0 gets
    // AAAAAAAA, user 24 AAAAAAAY and user 26 AAAAAABB. This holds for up to 625 users and needs
    // keys of at least eight letters.
    key[7] = static_cast<char>('A' + i % 25);
    key[6] = static_cast<char>('A' + i / 25);
    full += key + "Member " + std::to_string(i + 1) + "\r\n";
  }
  add("full_list", full);
}

// --- The pool formats' tables -------------------------------------------------------------------

void AddFormatTableSeeds(std::vector<Seed>& seeds) {
  // Needed here for the same reason as in AddTableSeeds: the tables are written by the engine and
  // must come out the same on each run.
  platform::HeadlessScope machine;
  storage::MemoryFiles files;
  storage::SetFileLayer(&files);
  season::FormatSet formats;
  formats.Set(season::Format::Confidence, true);
  formats.Set(season::Format::Survivor, true);
  season::WriteSeasonFormats(formats);
  const std::vector<season::WinnerPick> winners{{"AAAAAAAA", "01", "02", "17", "02", 2},
                                                {"BBBBBBBB", "01", "02", "17", "17", 1}};
  season::WriteStraightPicks(winners);
  season::WriteConfidencePicks(winners);
  season::WriteSurvivorPicks(std::vector<season::SurvivorPick>{{"AAAAAAAA", "01", "02"}, {"AAAAAAAA", "02", "17"}});
  season::WriteTiebreakPicks(std::vector<season::TiebreakPick>{{"AAAAAAAA", "01", 41}, {"BBBBBBBB", "01", 999}});
  storage::SetFileLayer(nullptr);
  for (const char* name : {season::kFormatsFile, season::kStraightFile, season::kConfidenceFile,
                           season::kSurvivorFile, season::kTiebreakFile})
    seeds.push_back({"format_tables", name, *files.Get(name)});
  // The table holds two picks, but its header now claims nine.
  Bytes counted_past_the_end = *files.Get(season::kTiebreakFile);
  PutLe(counted_past_the_end, kCountAt, 4, 9);
  seeds.push_back({"format_tables", "count_past_the_end.dbf", counted_past_the_end});
}

// --- The history importer's CSV --------------------------------------------------------------------

constexpr const char* kCsvHeader =
    "schedule_date,schedule_season,schedule_week,schedule_playoff,team_home,score_home,score_away,"
    "team_away,team_favorite_id,spread_favorite,over_under_line,stadium,stadium_neutral,"
    "weather_temperature,weather_wind_mph,weather_humidity,weather_detail\n";

// Made-up games in the file's form; only their shape matters.
constexpr const char* kCsvGames =
    "9/10/1978,1978,1,FALSE,Houston Oilers,20,14,Atlanta Falcons,TEN,-3.0,35,Astrodome,FALSE,72,0,,DOME\n"
    "9/10/1978,1978,1,FALSE,Chicago Bears,10,13,Miami Dolphins,MIA,-2.5,33,Soldier Field,FALSE,70,8,60,\n"
    "9/17/1978,1978,2,FALSE,Dallas Cowboys,21,21,Washington Redskins,PICK,0,40,\"Stadium, Texas\",FALSE,80,5,50,\n"
    "9/24/1978,1978,16,FALSE,Baltimore Colts,7,30,New England Patriots,,,,Memorial Stadium,FALSE,,,,\n"
    "12/30/1978,1978,Wildcard,TRUE,Houston Oilers,17,9,Miami Dolphins,MIA,-5.5,31,Orange Bowl,FALSE,,,,\n"
    "1/7/1979,1978,Division,TRUE,Pittsburgh Steelers,33,10,Denver Broncos,PIT,-6,34,Three Rivers,FALSE,,,,\n"
    "1/14/1979,1978,Conference,TRUE,Dallas Cowboys,28,0,Los Angeles Rams,DAL,-3,31,\"The \"\"Coliseum\"\"\",FALSE,,,,\n"
    "1/21/1979,1978,Superbowl,TRUE,Pittsburgh Steelers,35,31,Dallas Cowboys,PIT,-3.5,37,Orange Bowl,TRUE,,,,\n"
    "9/5/1999,1999,1,FALSE,A Team Of Later Years,1,2,Another One,XYZ,-1,40,Somewhere,FALSE,,,,\n";

void AddHistoryCsvSeeds(std::vector<Seed>& seeds) {
  auto add = [&](const char* name, const std::string& text) { seeds.push_back({"history_csv", name, BytesOf(text)}); };
  const std::string sound = std::string(kCsvHeader) + kCsvGames;
  add("games.csv", sound);
  std::string crlf;
  // Rebuilds the text with CR LF for each LF; the content is otherwise identical, so both seeds
  // should reach the same records.
  for (const char c : sound) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  add("games_cr_lf.csv", crlf);
  add("header_only.csv", kCsvHeader);
  add("empty.csv", "");
  add("no_season_column.csv", "schedule_date,schedule_week\n9/10/1978,1\n");
  const std::string game = "9/10/1978,1978,1,FALSE,Houston Oilers,20,14,Atlanta Falcons,TEN,-3.0,35,Astrodome,FALSE,72,0,,\n";
  auto refused = [&](const char* name, const std::string& line) { add(name, kCsvHeader + game + line); };
  refused("unknown_team.csv", "9/17/1978,1978,2,FALSE,Nowhere Nine,20,14,Atlanta Falcons,,,,X,FALSE,,,,\n");
  refused("score_100.csv", "9/17/1978,1978,2,FALSE,Houston Oilers,100,14,Atlanta Falcons,,,,X,FALSE,,,,\n");
  refused("favourite_neither_team.csv", "9/17/1978,1978,2,FALSE,Houston Oilers,20,14,Atlanta Falcons,DAL,-3,,X,FALSE,,,,\n");
  refused("spread_positive.csv", "9/17/1978,1978,2,FALSE,Houston Oilers,20,14,Atlanta Falcons,TEN,3,,X,FALSE,,,,\n");
  refused("round_not_a_playoff.csv", "1/7/1979,1978,Division,FALSE,Houston Oilers,20,14,Atlanta Falcons,,,,X,FALSE,,,,\n");
  refused("too_few_fields.csv", "9/17/1978,1978,2,FALSE,Houston Oilers\n");
  // The quote is never closed, so the field runs on to the end of the text.
  refused("quote_left_open.csv", "9/17/1978,1978,2,FALSE,\"Houston Oilers,20,14\n");
  refused("quote_inside_a_field.csv", "9/17/1978,1978,2,FALSE,Houston \"Oilers\",20,14,Atlanta Falcons,,,,X,FALSE,,,,\n");
  refused("text_after_a_quote.csv", "9/17/1978,1978,2,FALSE,\"Houston Oilers\"x,20,14,Atlanta Falcons,,,,X,FALSE,,,,\n");
  // The zero byte is added as a char because a string literal with it inside would be cut there
  // when converted to std::string.
  refused("zero_byte.csv", std::string("9/17/1978,1978,2,FALSE,Houston") + '\0' + " Oilers,20,14,Atlanta Falcons,,,,X,FALSE,,,,\n");
}

// --- gvn-drive scripts ----------------------------------------------------------------------------

void AddDriveScriptSeeds(std::vector<Seed>& seeds) {
  auto add = [&](const char* name, const std::string& text) { seeds.push_back({"drive_script", name, BytesOf(text)}); };
  const std::string every_event =
      "# every kind of line\n"
      "move 10 20\n"
      "click 100 40\n"
      "rclick 0 0\n"
      "bclick 639 479\n"
      "key a\n"
      "key enter\n"
      "key Esc\n"
      "key f10\n"
      "key up\n"
      "key  \n"
      "type hello,  world \n"
      "shot first-screen.1\n"
      "\n"
      "   \tclick\t5\t6\n";
  add("every_event.txt", every_event);
  std::string crlf;
  for (const char c : every_event) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  add("cr_lf.txt", crlf);
  // The harness reads keys until none is left and then polls the mouse. The final move comes after
  // the last key, so it is still queued for those polls.
  add("clicks_then_keys.txt", "click 70 5\nclick 100 40\ntype 07\nkey enter\nmove 320 240\n");
  add("empty.txt", "");
  // 640 is one column past the 639 that the sound script clicks on.
  add("click_off_the_screen.txt", "click 640 0\n");
  add("click_one_number.txt", "click 10\n");
  add("unknown_key.txt", "key nokey\n");
  add("key_alone.txt", "key\n");
  add("shot_out_of_its_folder.txt", "shot ../escape\n");
  // The first line is sound, so this seed tests that a refusal also leaves the earlier event
  // unqueued.
  add("unknown_event.txt", "move 1 1\njump 1 2\n");
}

// Builds the whole corpus in memory. The functions share no state, as those that install a file
// layer clear it again, so their order shows only in the order of messages.
std::vector<Seed> AllSeeds() {
  std::vector<Seed> seeds;
  AddTableSeeds(seeds);
  AddPackJournalSeeds(seeds);
  AddBitmapSeeds(seeds);
  AddFootballSeeds(seeds);
  AddUserListSeeds(seeds);
  AddFormatTableSeeds(seeds);
  AddHistoryCsvSeeds(seeds);
  AddDriveScriptSeeds(seeds);
  return seeds;
}

// Binary mode keeps CR LF and Ctrl-Z bytes as they are, which the comparison in Check needs. A
// file that cannot be opened gives no bytes.
Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Stops at the first seed it cannot write, leaving the ones before it in place. Files in the
// folder that are not seeds are not removed; Check names them.
int Write(const fs::path& dir, const std::vector<Seed>& seeds) {
  for (const Seed& seed : seeds) {
    fs::create_directories(dir / seed.target);
    // Truncating matters when a seed has become shorter: the old tail would otherwise stay in the
    // file.
    std::ofstream out(dir / seed.target / seed.name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(seed.bytes.data()), static_cast<std::streamsize>(seed.bytes.size()));
    if (!out) {
      std::fprintf(stderr, "fuzz_make_corpus: cannot write %s\n", (dir / seed.target / seed.name).c_str());
      return 1;
    }
  }
  std::printf("%zu seeds written into %s\n", seeds.size(), dir.c_str());
  return 0;
}

// Carries on after a problem so that one run names them all: first the seeds that are missing or
// different, then the files that belong to no seed.
int Check(const fs::path& dir, const std::vector<Seed>& seeds) {
  int problems = 0;
  std::set<fs::path> made;
  for (const Seed& seed : seeds) {
    const fs::path path = dir / seed.target / seed.name;
    // Built from the same `dir` the walk below starts from, because the set compares paths by
    // their text and not by the file they lead to.
    made.insert(path);
    if (!fs::is_regular_file(path)) {
      std::fprintf(stderr, "missing: %s\n", path.c_str());
      ++problems;
    } else if (ReadFile(path) != seed.bytes) {
      std::fprintf(stderr, "differs from what the generator writes: %s\n", path.c_str());
      ++problems;
    }
  }
  std::error_code error;
  // With the error code a missing folder gives an empty walk instead of an exception; its seeds
  // were already counted as missing above.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir, error)) {
    if (entry.is_regular_file() && !made.count(entry.path())) {
      std::fprintf(stderr, "not made by the generator: %s\n", entry.path().c_str());
      ++problems;
    }
  }
  if (problems > 0) {
    std::fprintf(stderr, "%d problems; run fuzz_make_corpus %s to write the corpus again\n", problems, dir.c_str());
    return 1;
  }
  std::printf("%zu seeds in %s, as the generator writes them\n", seeds.size(), dir.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The count is tested first, so argv[1] is read only when it exists.
  const bool check = argc == 3 && std::string_view(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: fuzz_make_corpus [--check] DIR\n");
    return 2;
  }
  // Made before the disk is touched, so if no journal can be produced the program exits and leaves
  // the corpus unchanged. The exit code is 0 for success, 1 for a failed write or check and 2 for
  // wrong arguments.
  const std::vector<Seed> seeds = AllSeeds();
  return check ? Check(argv[2], seeds) : Write(argv[1], seeds);
}
