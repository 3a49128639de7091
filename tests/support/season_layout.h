// The stored layouts of the season tables, written out independently of the season module, and
// the bytes of an empty dBASE III table with such a layout, for byte-for-byte comparisons.
#pragma once
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/date.h"
#include "platform/machine.h"

namespace layout {

// NAME:WIDTH pairs, every field of type C with 0 decimals.
inline constexpr const char* kSchedule =
    "WEEK:2 HOME:2 VISITOR:2 FAVORITE:2 SPREAD:4 OV_UN:4 HQB:2 HRB:2 HRE:2 HOL:2 HDL:2 HLB:2 "
    "HSE:2 VQB:2 VRB:2 VRE:2 VOL:2 VDL:2 VLB:2 VSE:2 WGE:2 WSP:2 WFG:2 HMSC:2 VSSC:2";
inline constexpr const char* kPicks =
    "WEEK:2 HOME:2 VISITOR:2 FAVORITE:2 SPREAD:4 OV_UN:4 PICK_ATS:2 STAR_ATS:1 PICK_O_U:2 "
    "STAR_O_U:1";

inline std::vector<std::pair<std::string, int>> Fields(const char* layout) {
  std::vector<std::pair<std::string, int>> fields;
  std::istringstream in(layout);
  std::string item;
  while (in >> item) {
    size_t colon = item.find(':');
    fields.emplace_back(item.substr(0, colon), std::stoi(item.substr(colon + 1)));
  }
  return fields;
}

inline void Put16(std::string& bytes, size_t at, unsigned value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// An empty table of the layout as the engine writes it after creation and closing, stamped with
// the given date (today's by default).
inline std::string EmptyTable(const char* layout, platform::DateRec today = platform::CurrentMachine().Date()) {
  auto fields = Fields(layout);
  std::string bytes(32, '\0');
  bytes[0] = 3;
  bytes[1] = static_cast<char>(today.Year - 1900);
  bytes[2] = static_cast<char>(today.Month);
  bytes[3] = static_cast<char>(today.Day);
  unsigned record_length = 1;
  for (const auto& field : fields) {
    std::string descriptor(32, '\0');
    descriptor.replace(0, field.first.size(), field.first);
    descriptor[11] = 'C';
    descriptor[12] = static_cast<char>(record_length & 0xFF);
    descriptor[13] = static_cast<char>(record_length >> 8);
    descriptor[16] = static_cast<char>(field.second);
    bytes += descriptor;
    record_length += static_cast<unsigned>(field.second);
  }
  bytes += '\x0d';
  Put16(bytes, 8, static_cast<unsigned>(32 + 32 * fields.size() + 1));
  Put16(bytes, 10, record_length);
  return bytes;
}

inline int RecordLength(const std::string& table) {
  if (table.size() < 12) return -1;
  return static_cast<uint8_t>(table[10]) | (static_cast<uint8_t>(table[11]) << 8);
}

}  // namespace layout
