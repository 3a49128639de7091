// A folder per test, a headless machine that logs tones and fixes the date, plus byte helpers.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/program_end.h"
#include "platform/speaker.h"
#include "storage/dbf_table.h"
#include "tests/support/files.h"
#include "tests/support/season_directory.h"

using Bytes = std::vector<uint8_t>;
using gvn_test::ReadFile;
using gvn_test::WriteFile;

inline Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The 32-byte header as the engine writes it with the fixed date 5 March 2024.
inline Bytes Header(int32_t count, uint16_t header_length, uint16_t record_length) {
  Bytes h(32, 0);
  h[0] = 3;
  h[1] = 124;
  h[2] = 3;
  h[3] = 5;
  for (int i = 0; i < 4; ++i) h[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i));
  h[8] = static_cast<uint8_t>(header_length & 0xFF);
  h[9] = static_cast<uint8_t>(header_length >> 8);
  h[10] = static_cast<uint8_t>(record_length & 0xFF);
  h[11] = static_cast<uint8_t>(record_length >> 8);
  return h;
}

inline Bytes Descriptor(const std::string& name, char type, uint32_t offset, uint8_t length, uint8_t decimals) {
  Bytes d(32, 0);
  for (size_t i = 0; i < name.size() && i < 11; ++i) d[i] = static_cast<uint8_t>(name[i]);
  d[11] = static_cast<uint8_t>(type);
  for (int i = 0; i < 4; ++i) d[12 + i] = static_cast<uint8_t>(offset >> (8 * i));
  d[16] = length;
  d[17] = decimals;
  return d;
}

// The engine on a headless machine dated 5 March 2024, in a folder of the test's own.
class TableTest : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override {
    storage::DateFormat = 4;
    storage::ErrorBeep = true;
  }

  // The tones sounded since the test began or since the last ForgetTones.
  std::vector<platform::Tone> Tones() const {
    const std::vector<platform::Tone>& all = machine_.machine().Tones();
    return std::vector<platform::Tone>(all.begin() + static_cast<std::ptrdiff_t>(forgotten_), all.end());
  }
  void ForgetTones() { forgotten_ = machine_.machine().Tones().size(); }

  // Number of error tones (a pair of 1000 Hz and 500 Hz) in Tones().
  size_t ErrorTones() const {
    const std::vector<platform::Tone> tones = Tones();
    size_t pairs = 0;
    for (size_t i = 0; i + 1 < tones.size(); ++i) {
      if (tones[i] == platform::Tone{1000, 300} && tones[i + 1] == platform::Tone{500, 300}) {
        ++pairs;
        ++i;
      }
    }
    return pairs;
  }

  // A table of the given character fields, with one record per row (rows are field values).
  void MakeTable(const std::string& name, const std::vector<std::pair<std::string, int>>& fields,
                 const std::vector<std::vector<std::string>>& rows) {
    storage::CreateTableFile(name);
    storage::DbfTable table = storage::Open(name);
    bool first = true;
    for (const auto& [field, length] : fields) {
      if (first) {
        table.RedefineFieldByName("NewField", field, 'C', static_cast<uint8_t>(length), 0);
      } else {
        table.AddField(field, 'C', static_cast<uint8_t>(length), 0);
      }
      first = false;
    }
    for (const auto& row : rows) {
      table.BlankBuffer();
      for (size_t i = 0; i < row.size(); ++i) table.SetField(static_cast<int>(i + 1), row[i]);
      table.AppendRecord();
    }
    table.Close();
    ASSERT_EQ(table.TakeError(), 0);
  }

  static platform::HeadlessMachine::Options FixedDay() {
    platform::HeadlessMachine::Options options;
    options.today = {5, 3, 2024};
    return options;
  }
  platform::HeadlessScope machine_{FixedDay()};
  size_t forgotten_ = 0;
};

// Runs Open and returns what it printed, or "opened" when it did not end the program.
inline std::string OpenFailure(const std::string& name) {
  ::testing::internal::CaptureStdout();
  try {
    storage::DbfTable table = storage::Open(name);
  } catch (const platform::ProgramEnd& end) {
    std::string printed = ::testing::internal::GetCapturedStdout();
    return end.status == 0 ? printed : "status " + std::to_string(end.status);
  }
  ::testing::internal::GetCapturedStdout();
  return "opened";
}
