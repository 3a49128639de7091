// Everything that changes a table: structure, values into the buffer, records, packing.
#include <algorithm>
#include <cstdio>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "platform/files.h"
#include "platform/machine.h"
#include "storage/dbf_format.h"
#include "storage/dbf_table.h"
#include "storage/decimal.h"
#include "storage/file_layer.h"

namespace storage {

using namespace dbf;

namespace {

// Blanks PutText pads with; the rest of a longer field is filled with zero bytes.
constexpr size_t kMaxPadBlanks = 69;

// Packing reads the records in chunks of about this many bytes.
constexpr size_t kPackChunkBytes = size_t{1} << 20;

bool IsTrueLetter(char c) { return c == 'T' || c == 't' || c == 'Y' || c == 'y'; }
bool IsLogicalLetter(char c) { return IsTrueLetter(c) || c == 'F' || c == 'f' || c == 'N' || c == 'n'; }

}  // namespace

// --- Structure ---------------------------------------------------------------------------------

void DbfTable::AddField(const std::string& name, char type, uint8_t length, uint8_t decimals) {
  if (HasError()) return;
  uint8_t code = kDbfOk;
  if (field_count_ >= kMaxFields) code = kDbfTooManyFields;
  if (HeaderRecordCount() > 0) code = kDbfHasRecords;
  if (!IsKnownType(type)) code = kDbfBadType;
  if (Refuse(code)) return;
  const DbfField field = NormalisedField(name, type, length, decimals);
  fields_.push_back(field);
  ++field_count_;
  RecomputeOffsets();
  StampHeaderDate();
  SetHeaderLength(static_cast<uint16_t>(HeaderLength() + kDescriptorSize));
  SetRecordLength(static_cast<uint16_t>(RecordLength() + field.length));
  ReplaceBuffer();
  WriteHeader();
  WriteFieldDescriptors();
}

void DbfTable::RedefineField(int field, const std::string& name, char type, uint8_t length, uint8_t decimals) {
  if (HasError()) return;
  uint8_t code = kDbfOk;
  if (HeaderRecordCount() > 0) code = kDbfHasRecords;
  if (!IsKnownType(type)) code = kDbfBadType;
  if (!FieldInRange(field)) code = kDbfNoSuchField;
  if (Refuse(code)) return;
  DbfField& descriptor = fields_[static_cast<size_t>(field - 1)];
  descriptor = NormalisedField(name, type, length, decimals);
  RecomputeOffsets();
  StampHeaderDate();
  SetRecordLength(RecordLengthOf(fields_));
  ReplaceBuffer();
  WriteHeader();
  WriteFieldDescriptors();
}

void DbfTable::RedefineFieldByName(std::string_view old_name, const std::string& name, char type,
                                   uint8_t length, uint8_t decimals) {
  RedefineField(FieldIndex(old_name), name, type, length, decimals);
}

void DbfTable::DeleteField(int field) {
  if (HasError()) return;
  uint8_t code = kDbfOk;
  if (HeaderRecordCount() > 0) code = kDbfHasRecords;
  if (!FieldInRange(field)) code = kDbfNoSuchField;
  if (Refuse(code)) return;
  fields_.erase(fields_.begin() + (field - 1));
  --field_count_;
  RecomputeOffsets();
  StampHeaderDate();
  SetHeaderLength(static_cast<uint16_t>(HeaderLength() - kDescriptorSize));
  SetRecordLength(RecordLengthOf(fields_));
  ReplaceBuffer();
  WriteHeader();
  WriteFieldDescriptors();
  if (!HasError()) CurrentFileLayer().Resize(file_, HeaderLengthFor(fields_.size()));
}

void DbfTable::DeleteFieldByName(std::string_view name) { DeleteField(FieldIndex(name)); }

void DbfTable::CopyStructureTo(const std::string& file_name) {
  if (HasError()) return;
  FileLayer& files = CurrentFileLayer();
  const int file = files.Create(platform::NameForNewFile(file_name));
  if (file < 0) {
    error_code_ = kDbfCannotCreate;
    Sound(error_code_);
    return;
  }
  // The copy keeps the header as it is, reserved bytes included, with today's date and no records.
  HeaderBytes header = header_;
  StampDate(header, platform::CurrentMachine().Date());
  PutLe(&header[kRecordCountAt], 4, 0);
  auto write = [&](const void* data, size_t size, uint64_t offset) {
    if (HasError()) return;
    if (files.WriteAt(file, data, size, offset) != static_cast<int64_t>(size)) {
      error_code_ = kDbfShortWrite;
      Sound(error_code_);
    }
  };
  write(header.data(), header.size(), 0);
  for (size_t i = 0; i < fields_.size(); ++i) {
    const DescriptorBytes bytes = EncodeField(fields_[i]);
    write(bytes.data(), bytes.size(), DescriptorAt(i));
  }
  write(&terminator_, 1, TerminatorAt(fields_.size()));
  if (!files.Close(file) && !HasError()) {
    error_code_ = kDbfShortWrite;
    Sound(error_code_);
  }
}

// --- Values into the buffer --------------------------------------------------------------------

// What a text means for a field of the given type, or false when it does not suit.
struct StoredValue {
  double number = 0;
  DateRec date;
};

static bool TextSuitsType(char type, const std::string& text, StoredValue& value) {
  switch (type) {
    case 'C':
      return true;
    case 'N':
    case 'F': {
      size_t start = 0;
      while (start < text.size() && text[start] == ' ') ++start;
      const std::optional<double> number = storage::ReadNumber(std::string_view(text).substr(start));
      value.number = number.value_or(0);
      return number.has_value();
    }
    case 'D':
      TextToDate(text, value.date);
      return IsValidDate(value.date);
    case 'L':
      return text.size() == 1 && IsLogicalLetter(text[0]);
    default:
      return false;
  }
}

void DbfTable::SetField(int field, const std::string& text) {
  if (HasError()) return;
  if (!FieldInRange(field)) {
    error_code_ = kDbfNoSuchField;
    Sound(error_code_);
    return;
  }
  const char type = fields_[static_cast<size_t>(field - 1)].type;
  StoredValue value;
  if (!TextSuitsType(type, text, value)) {
    error_code_ = kDbfWrongType;
    Sound(error_code_);
    return;
  }
  switch (type) {
    case 'C':
      PutText(field, text);
      break;
    case 'N':
    case 'F':
      SetNumber(field, value.number);
      break;
    case 'D':
      SetDate(field, value.date);
      break;
    default:
      PutText(field, IsTrueLetter(text[0]) ? "T" : "F");
      break;
  }
}

void DbfTable::SetFieldByName(std::string_view name, const std::string& text) { SetField(FieldIndex(name), text); }

void DbfTable::PutText(int field, const std::string& text) {
  if (HasError()) return;
  if (!FieldInRange(field)) {
    error_code_ = kDbfNoSuchField;
    return;
  }
  const DbfField& descriptor = fields_[static_cast<size_t>(field - 1)];
  std::string bytes = text.substr(0, descriptor.length);
  const size_t padding = descriptor.length - bytes.size();
  bytes.append(std::min(padding, kMaxPadBlanks), ' ');
  bytes.append(descriptor.length - bytes.size(), '\0');
  // A damaged file may describe fields past the record length; only the bytes inside it are kept.
  if (descriptor.offset < buffer_.size()) {
    const size_t available = std::min(bytes.size(), buffer_.size() - descriptor.offset);
    std::memcpy(buffer_.data() + descriptor.offset, bytes.data(), available);
  }
  modified_ = true;
}

void DbfTable::PutTextByName(std::string_view name, const std::string& text) { PutText(FieldIndex(name), text); }

void DbfTable::SetNumber(int field, double value) {
  if (HasError()) return;
  if (!FieldInRange(field)) {
    error_code_ = kDbfNoSuchField;
    return;
  }
  if (!IsNumericField(field)) {
    error_code_ = kDbfNotNumeric;
    Sound(error_code_);
    return;
  }
  const DbfField& descriptor = fields_[static_cast<size_t>(field - 1)];
  PutText(field, RealToText(value, descriptor.length, descriptor.decimals));
}

void DbfTable::SetNumberByName(std::string_view name, double value) { SetNumber(FieldIndex(name), value); }

void DbfTable::SetDate(int field, const DateRec& date) {
  if (HasError()) return;
  if (!FieldInRange(field)) {
    error_code_ = kDbfNoSuchField;
    return;
  }
  uint8_t code = kDbfOk;
  if (fields_[static_cast<size_t>(field - 1)].type != 'D') code = kDbfWrongType;
  if (!IsValidDate(date)) code = kDbfBadDate;
  if (Refuse(code)) return;
  PutText(field, DateToDbfText(date));
}

void DbfTable::SetDateByName(std::string_view name, const DateRec& date) { SetDate(FieldIndex(name), date); }

void DbfTable::ReplaceAll(int field, const std::string& text) {
  if (HasError()) return;
  if (!FieldInRange(field)) {
    error_code_ = kDbfNoSuchField;
    Sound(error_code_);
    return;
  }
  StoredValue value;
  if (!TextSuitsType(fields_[static_cast<size_t>(field - 1)].type, text, value)) {
    error_code_ = kDbfWrongType;
    Sound(error_code_);
    return;
  }
  const int32_t start = current_;
  for (int64_t i = 1; i <= HeaderRecordCount() && !HasError(); ++i) {
    GoToRecord(static_cast<int32_t>(i));
    SetField(field, text);
    WriteRecordAt(static_cast<int32_t>(i));
  }
  GoToRecord(start);
}

void DbfTable::ReplaceAllByName(std::string_view name, const std::string& text) { ReplaceAll(FieldIndex(name), text); }

void DbfTable::MarkDeleted() {
  if (HasError() || buffer_.empty()) return;
  buffer_[0] = kDeletedFlag;
  modified_ = true;
}

void DbfTable::Undelete() {
  if (HasError() || buffer_.empty()) return;
  buffer_[0] = kLiveFlag;
  modified_ = true;
}

// --- Records -----------------------------------------------------------------------------------

bool DbfTable::WriteBufferAt(int32_t n) {
  wrote_ = true;
  return CurrentFileLayer().WriteAt(file_, buffer_.data(), buffer_.size(), RecordOffset(n)) ==
         static_cast<int64_t>(buffer_.size());
}

void DbfTable::WriteRecord() {
  if (HasError() || current_ == 0) return;
  if (!WriteBufferAt(current_)) {
    error_code_ = kDbfShortWrite;
    return;
  }
  StampHeaderDate();
  modified_ = false;
}

void DbfTable::WriteBackIfModified() {
  if (modified_) WriteRecord();
}

void DbfTable::WriteRecordAt(int32_t n) {
  if (HasError() || n < 1 || n > HeaderRecordCount()) return;
  if (n != current_ && current_ > 0) {
    WriteBackIfModified();
    if (HasError()) return;
  }
  if (!WriteBufferAt(n)) {
    error_code_ = kDbfShortWrite;
    return;
  }
  StampHeaderDate();
  current_ = n;
  modified_ = false;
}

void DbfTable::BlankBuffer() {
  WriteBackIfModified();
  std::fill(buffer_.begin(), buffer_.end(), kLiveFlag);
}

void DbfTable::AppendRecord() {
  if (HasError()) return;
  // A header that already counts INT32_MAX records (only a damaged one can) has no room for
  // another: the record cannot be written, as with a write that falls short.
  if (HeaderRecordCount() == INT32_MAX) {
    error_code_ = kDbfShortWrite;
    return;
  }
  FileLayer& files = CurrentFileLayer();
  const int32_t count = HeaderRecordCount() + 1;
  const int32_t previous = current_;
  SetHeaderRecordCount(count);
  modified_ = false;
  WriteRecordAt(count);
  if (!HasError() && files.WriteAt(file_, &kEndOfFile, 1, RecordOffset(count + 1)) == 1) {
    // The header counts the record at once, after its bytes are in the file: a program killed
    // after an append has lost nothing, and one killed during it never counts a partial record.
    WriteHeader();
    return;
  }
  // An append that failed (a full disk may take the record and not the end mark after it) is
  // not counted, not even by a later header write: a screen that reported the failure must not
  // find the record there when the entry is made again. The end mark goes back where the record
  // began; that write needs no new room.
  error_code_ = kDbfShortWrite;
  SetHeaderRecordCount(count - 1);
  current_ = previous;
  files.WriteAt(file_, &kEndOfFile, 1, RecordOffset(count));
}

void DbfTable::AppendBlankRecord() {
  BlankBuffer();
  AppendRecord();
}

void DbfTable::AppendBlankRecords(int count) {
  BlankBuffer();
  for (int i = 0; i < count && !HasError(); ++i) AppendRecord();
}

void DbfTable::Commit() {
  if (HasError()) return;
  StampHeaderDate();
  WriteHeader();
  WriteRecord();
}

// --- Whole table -------------------------------------------------------------------------------

void DbfTable::Zap() {
  if (HasError()) return;
  SetHeaderRecordCount(0);
  current_ = 0;
  StampHeaderDate();
  WriteHeader();
  if (!HasError()) CurrentFileLayer().Resize(file_, HeaderLength());
}

// --- Packing --------------------------------------------------------------------------------------
//
// Packing moves every kept record down over the deleted ones. Moved in place, a record would be
// in the file twice until the count is cut, and a program killed in between would leave it
// doubled. So the records that move are first copied, in their new order, into a journal beside
// the table; only a complete journal (its trailer written last) is copied over the table, and the
// journal goes once the header counts the packed records. Open finishes a pack that a complete
// journal shows was interrupted; an incomplete journal is dropped, the table not yet touched.

namespace {

constexpr char kJournalMagic[8] = {'G', 'V', 'N', 'P', 'A', 'C', 'K', '1'};
constexpr size_t kTrailerSize = 8 + 4 + 4 + 2;  // magic, first position, kept count, record length

struct JournalTrailer {
  int32_t first = 0;  // the position of the first journal record in the packed table
  int32_t kept = 0;   // the packed table's record count
  uint16_t record_length = 0;
};

std::array<uint8_t, kTrailerSize> EncodeTrailer(const JournalTrailer& trailer) {
  std::array<uint8_t, kTrailerSize> bytes{};
  std::memcpy(bytes.data(), kJournalMagic, sizeof kJournalMagic);
  PutLe(&bytes[8], 4, static_cast<uint32_t>(trailer.first));
  PutLe(&bytes[12], 4, static_cast<uint32_t>(trailer.kept));
  PutLe(&bytes[16], 2, trailer.record_length);
  return bytes;
}

}  // namespace

bool DbfTable::MoveRecordsThroughJournal(const std::vector<uint8_t>& moved, int32_t first, int32_t kept) {
  FileLayer& files = CurrentFileLayer();
  const std::string journal_path = PackJournalPath();
  const int journal = files.Create(journal_path);
  if (journal < 0) return false;
  const JournalTrailer trailer{first, kept, RecordLength()};
  const auto trailer_bytes = EncodeTrailer(trailer);
  bool ok = WriteAll(files, journal, moved.data(), moved.size(), 0) &&
            WriteAll(files, journal, trailer_bytes.data(), kTrailerSize, moved.size());
  ok = files.Close(journal) && ok;
  if (!ok) {
    files.Remove(journal_path);
    return false;
  }
  // From here on the journal is complete: the write below may be cut short at any moment.
  return WriteAll(files, file_, moved.data(), moved.size(), RecordOffset(first));
}

// Cuts the table after its kept records and counts them in the header; then no journal is needed.
void DbfTable::FinishPack(int32_t kept_count) {
  FileLayer& files = CurrentFileLayer();
  const uint64_t end = HeaderLength() + static_cast<uint64_t>(kept_count) * RecordLength();
  files.Resize(file_, end);
  if (files.WriteAt(file_, &kEndOfFile, 1, end) != 1) error_code_ = kDbfShortWrite;
  SetHeaderRecordCount(kept_count);
  WriteHeader();
  if (!HasError()) CurrentFileLayer().Remove(PackJournalPath());
}

void DbfTable::FinishInterruptedPack() {
  const std::string journal_path = PackJournalPath();
  FileLayer& files = CurrentFileLayer();
  const int journal = files.OpenReadWrite(journal_path);
  if (journal < 0) return;
  const int64_t journal_size = files.Size(journal);
  const uint64_t size = journal_size > 0 ? static_cast<uint64_t>(journal_size) : 0;
  std::array<uint8_t, kTrailerSize> bytes{};
  JournalTrailer trailer;
  const bool has_trailer =
      size >= kTrailerSize &&
      files.ReadAt(journal, bytes.data(), kTrailerSize, size - kTrailerSize) == kTrailerSize &&
      std::memcmp(bytes.data(), kJournalMagic, sizeof kJournalMagic) == 0;
  if (has_trailer) {
    trailer.first = static_cast<int32_t>(GetLe(&bytes[8], 4));
    trailer.kept = static_cast<int32_t>(GetLe(&bytes[12], 4));
    trailer.record_length = static_cast<uint16_t>(GetLe(&bytes[16], 2));
  }
  const uint16_t length = RecordLength();
  const bool complete = has_trailer && trailer.record_length == length && length > 0 &&
                        trailer.first >= 1 && trailer.kept >= trailer.first - 1 &&
                        trailer.kept <= HeaderRecordCount() &&
                        size == static_cast<uint64_t>(trailer.kept - trailer.first + 1) * length +
                                    kTrailerSize;
  bool ok = complete;
  std::vector<uint8_t> record(length);
  uint64_t at = 0;
  for (int32_t n = trailer.first; ok && n <= trailer.kept; ++n, at += length) {
    ok = files.ReadAt(journal, record.data(), length, at) == length &&
         files.WriteAt(file_, record.data(), length, RecordOffset(n)) == length;
  }
  files.Close(journal);
  if (!complete) {
    // Written only in part: the pack had not begun to change the table.
    files.Remove(journal_path);
    return;
  }
  if (!ok) {
    error_code_ = kDbfShortWrite;
    return;
  }
  StampHeaderDate();
  FinishPack(trailer.kept);
}

void DbfTable::Pack() {
  if (HasError()) return;
  WriteBackIfModified();
  if (HasError()) return;
  const int32_t count = HeaderRecordCount();
  const size_t length = buffer_.size();
  if (count <= 0) {
    FinishPack(0);
    return;
  }
  // The records are read a chunk at a time; the kept ones after the first deleted record are
  // the ones that move, and they are gathered in their new order.
  std::vector<uint8_t> moved;
  std::vector<uint8_t> chunk;
  int32_t kept = 0;
  int32_t unmoved = 0;  // kept records in front of the first deleted one
  try {
    chunk.resize(std::min<size_t>(static_cast<size_t>(count), std::max<size_t>(1, kPackChunkBytes / length)) *
                 length);
    for (int64_t first = 1; first <= count;) {
      const auto wanted = static_cast<int32_t>(std::min<int64_t>(chunk.size() / length, count - first + 1));
      const int64_t got = CurrentFileLayer().ReadAt(file_, chunk.data(), static_cast<size_t>(wanted) * length,
                                                    RecordOffset(static_cast<int32_t>(first)));
      const auto whole = static_cast<int32_t>(std::max<int64_t>(got, 0) / static_cast<int64_t>(length));
      for (int32_t r = 0; r < whole; ++r) {
        const uint8_t* record = chunk.data() + static_cast<size_t>(r) * length;
        if (record[0] == kDeletedFlag) continue;
        ++kept;
        if (kept == first + r) ++unmoved;
        else moved.insert(moved.end(), record, record + length);
      }
      // The last record read is the current one, as after a move to it.
      if (whole > 0) std::memcpy(buffer_.data(), chunk.data() + static_cast<size_t>(whole - 1) * length, length);
      if (whole < wanted) {
        // A failed read leaves the file uncut and the count as it was, and the table on the
        // record that did not read whole, its bytes that came over the record before.
        const size_t partial = static_cast<size_t>(std::max<int64_t>(got, 0)) - static_cast<size_t>(whole) * length;
        std::memcpy(buffer_.data(), chunk.data() + static_cast<size_t>(whole) * length, partial);
        current_ = static_cast<int32_t>(first + whole);
        modified_ = false;
        error_code_ = kDbfShortRead;
        Sound(error_code_);
        return;
      }
      first += wanted;
    }
  } catch (const std::bad_alloc&) {
    error_code_ = kDbfNoMemory;
    Sound(error_code_);
    return;
  }
  current_ = count;
  modified_ = false;
  if (!moved.empty()) {
    if (!MoveRecordsThroughJournal(moved, unmoved + 1, kept)) {
      error_code_ = kDbfShortWrite;
      Sound(error_code_);
      return;
    }
    StampHeaderDate();
  }
  FinishPack(kept);
  if (HasError()) return;
  GoToRecord(kept);
}

void DbfTable::ListStructure() {
  if (HasError()) return;
  std::printf("FieldNo  FieldName   Type  Length  Decimal \n");
  std::printf("-------  ---------   ----  ------  ------- \n");
  for (size_t i = 0; i < fields_.size(); ++i) {
    std::printf("%4zu      ", i + 1);
    std::fwrite(fields_[i].name.data(), 1, kNameSize, stdout);
    std::printf("%3c%7u%8u\n", fields_[i].type, static_cast<unsigned>(fields_[i].length),
                static_cast<unsigned>(fields_[i].decimals));
  }
  std::fflush(stdout);
}

}  // namespace storage
