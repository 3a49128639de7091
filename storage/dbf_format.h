// The dBASE III file layout in one place: where each part of the header and of a field
// descriptor lies, how its bytes are encoded, and the lengths that follow from the fields.
// Private to the engine's own source files; nothing outside storage/ includes it.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "storage/dbf_table.h"
#include "storage/file_layer.h"

namespace storage::dbf {

// --- Header -------------------------------------------------------------------------------------

constexpr size_t kHeaderSize = 32;      // the fixed part in front of the descriptors
constexpr size_t kVersionAt = 0;        // one byte, kept as the file has it
constexpr size_t kYearAt = 1;           // last update: year - 1900, one byte
constexpr size_t kMonthAt = 2;          // last update: month 1-12
constexpr size_t kDayAt = 3;            // last update: day 1-31
constexpr size_t kRecordCountAt = 4;    // signed 32-bit; a negative count is a damaged header
constexpr size_t kHeaderLengthAt = 8;   // unsigned 16-bit: header, descriptors and terminator
constexpr size_t kRecordLengthAt = 10;  // unsigned 16-bit: deletion flag and every field
constexpr uint8_t kVersion = 3;         // dBASE III without a memo file: every table created

// --- Field descriptors --------------------------------------------------------------------------

constexpr size_t kDescriptorSize = 32;  // one per field, right after the header
constexpr size_t kNameSize = 11;        // zero-padded, no terminator when all 11 are used
constexpr size_t kTypeAt = 11;          // one letter: C, D, F, L or N
constexpr size_t kOffsetAt = 12;        // unsigned 32-bit; ignored on reading, since files disagree
constexpr size_t kLengthAt = 16;        // field length in bytes
constexpr size_t kDecimalsAt = 17;      // digits after the point of N and F fields
constexpr size_t kReservedAt = 18;      // 14 bytes kept as the file had them
constexpr size_t kReservedSize = kDescriptorSize - kReservedAt;
constexpr size_t kMaxFields = 255;      // the field count has to fit the engine's one-byte count

// --- Records ------------------------------------------------------------------------------------

constexpr uint8_t kTerminator = 0x0D;  // ends the descriptors
constexpr uint8_t kEndOfFile = 0x1A;   // follows the last record
constexpr uint8_t kLiveFlag = ' ';     // first byte of a record that is not deleted
constexpr uint8_t kDeletedFlag = '*';  // first byte of a record marked deleted
constexpr uint32_t kFirstFieldAt = 1;  // fields follow the deletion flag

using HeaderBytes = std::array<uint8_t, kHeaderSize>;
using DescriptorBytes = std::array<uint8_t, kDescriptorSize>;

static_assert(sizeof(DbfField::reserved) == kReservedSize);
static_assert(sizeof(DbfField::name) == kNameSize);

// --- Little-endian numbers ----------------------------------------------------------------------

inline uint32_t GetLe(const uint8_t* bytes, size_t size) {
  uint32_t value = 0;
  for (size_t i = size; i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

inline void PutLe(uint8_t* bytes, size_t size, uint32_t value) {
  for (size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<uint8_t>(value & 0xFF);
    value >>= 8;
  }
}

// --- Where things lie ---------------------------------------------------------------------------

inline uint64_t DescriptorAt(size_t field_index) { return kHeaderSize + field_index * kDescriptorSize; }
inline uint64_t TerminatorAt(size_t field_count) { return DescriptorAt(field_count); }
// The bytes a header with this many descriptors takes, terminator included.
inline uint16_t HeaderLengthFor(size_t field_count) {
  return static_cast<uint16_t>(TerminatorAt(field_count) + 1);
}

// The descriptors a header length leaves room for; the terminator and any padding a writer put
// after it are not a whole descriptor.
inline size_t FieldCountFor(uint16_t header_length) { return (header_length - kHeaderSize) / kDescriptorSize; }

// The record length of the fields: the deletion flag and every field's length. At most
// 1 + 255 * 255, so it always fits the header's 16 bits.
inline uint16_t RecordLengthOf(const std::vector<DbfField>& fields) {
  uint32_t length = kFirstFieldAt;
  for (const DbfField& field : fields) length += field.length;
  return static_cast<uint16_t>(length);
}

// Gives every field the offset that follows from the lengths before it.
inline void AssignOffsets(std::vector<DbfField>& fields) {
  uint32_t offset = kFirstFieldAt;
  for (DbfField& field : fields) {
    field.offset = offset;
    offset += field.length;
  }
}

// --- Writing -----------------------------------------------------------------------------------

// True when the whole of `data` was written at `offset`.
inline bool WriteAll(FileLayer& files, int file, const void* data, size_t size, uint64_t offset) {
  return files.WriteAt(file, data, size, offset) == static_cast<int64_t>(size);
}

// --- Descriptors --------------------------------------------------------------------------------

// A field's name: the stored bytes up to the first zero byte (some writers leave junk after it),
// without blanks at either end.
inline std::string_view StoredName(const DbfField& field) {
  std::string_view name(field.name.data(), field.name.size());
  name = name.substr(0, name.find('\0'));
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

inline bool IsKnownType(char type) {
  return type == 'C' || type == 'D' || type == 'F' || type == 'L' || type == 'N';
}

// A field definition as stored: C, D and L without decimals, D 8 long, L 1 long, the name upper
// case, cut to 11 characters and zero-padded.
inline DbfField NormalisedField(const std::string& name, char type, uint8_t length, uint8_t decimals) {
  DbfField field;
  const std::string upper = UpperCase(name);
  std::memcpy(field.name.data(), upper.data(), std::min(upper.size(), kNameSize));
  field.type = type;
  field.length = length;
  field.decimals = decimals;
  if (type == 'C' || type == 'D' || type == 'L') field.decimals = 0;
  if (type == 'D') field.length = 8;
  if (type == 'L') field.length = 1;
  return field;
}

inline DescriptorBytes EncodeField(const DbfField& field) {
  DescriptorBytes bytes{};
  std::memcpy(bytes.data(), field.name.data(), kNameSize);
  bytes[kTypeAt] = static_cast<uint8_t>(field.type);
  PutLe(&bytes[kOffsetAt], 4, field.offset);
  bytes[kLengthAt] = field.length;
  bytes[kDecimalsAt] = field.decimals;
  std::memcpy(&bytes[kReservedAt], field.reserved.data(), kReservedSize);
  return bytes;
}

inline DbfField DecodeField(const uint8_t* bytes) {
  DbfField field;
  std::memcpy(field.name.data(), bytes, kNameSize);
  field.type = static_cast<char>(bytes[kTypeAt]);
  field.offset = GetLe(&bytes[kOffsetAt], 4);
  field.length = bytes[kLengthAt];
  field.decimals = bytes[kDecimalsAt];
  std::memcpy(field.reserved.data(), &bytes[kReservedAt], kReservedSize);
  return field;
}

// --- Date of the last update --------------------------------------------------------------------

inline void StampDate(HeaderBytes& header, const DateRec& date) {
  header[kYearAt] = static_cast<uint8_t>(date.Year - 1900);
  header[kMonthAt] = static_cast<uint8_t>(date.Month);
  header[kDayAt] = static_cast<uint8_t>(date.Day);
}

inline DateRec StampedDate(const HeaderBytes& header) {
  return DateRec{header[kDayAt], header[kMonthAt], static_cast<uint16_t>(header[kYearAt] + 1900)};
}

}  // namespace storage::dbf
