// The table object: one open dBASE III file, its header, descriptors and one record buffer.
#include "storage/dbf_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/files.h"
#include "platform/machine.h"
#include "storage/dbf_format.h"
#include "storage/directory_lock.h"
#include "storage/file_layer.h"

namespace storage {

using namespace dbf;

namespace {

// The stored name is cut to this many characters; the file opened is the one named in full.
constexpr size_t kMaxNameLength = 66;

}  // namespace

// --- Creating and opening ----------------------------------------------------------------------

void CreateTableFile(const std::string& name) {
  const DirectoryHold hold = DirectoryHold::Wait(DirectoryOf(name));
  FileLayer& files = CurrentFileLayer();
  const int file = files.Create(platform::NameForNewFile(name));
  if (file < 0) {
    ReportError(kDbfBadHeader);
    return;
  }
  DbfField placeholder = NormalisedField("NEWFIELD", 'C', 10, 0);
  placeholder.offset = kFirstFieldAt;
  HeaderBytes header{};
  header[kVersionAt] = kVersion;
  StampDate(header, platform::CurrentMachine().Date());
  PutLe(&header[kHeaderLengthAt], 2, HeaderLengthFor(1));
  PutLe(&header[kRecordLengthAt], 2, RecordLengthOf({placeholder}));
  const DescriptorBytes descriptor = EncodeField(placeholder);
  bool ok = WriteAll(files, file, header.data(), header.size(), 0);
  ok = WriteAll(files, file, descriptor.data(), descriptor.size(), DescriptorAt(0)) && ok;
  ok = WriteAll(files, file, &kTerminator, 1, TerminatorAt(1)) && ok;
  ok = files.Close(file) && ok;
  if (!ok) ReportError(kDbfBadHeader);
}

std::string_view OpenCodeMeaning(uint8_t code) {
  switch (code) {
    case kDbfBadHeader:
    case kDbfTooManyFields:
    case kDbfBadType: return "its header is damaged";
    case kDbfShortRead: return "it is cut short";
    case kDbfNoFile: return "the file is missing";
    case kDbfNoMemory: return "there is no memory to open it";
    case kDbfCannotOpen: return "it does not open for reading and writing";
    default: return "the table engine refused it";
  }
}

OpenedTable TryOpen(const std::string& name) { return DbfTable::OpenQuietly(name, true); }

OpenedTable DbfTable::OpenQuietly(const std::string& name, bool quiet) {
  DbfTable table(name, quiet);
  if (table.HasError()) return {.table = std::nullopt, .code = table.error_code_};
  return {.table = std::move(table), .code = kDbfOk};
}

DbfTable Open(const std::string& name) {
  OpenedTable opened = DbfTable::OpenQuietly(name, false);
  if (opened.table) return std::move(*opened.table);
  ReportError(opened.code);
  std::printf("%d\n", opened.code);
  std::fflush(stdout);
  throw TableNotOpened{{0}, name, opened.code};
}

DbfTable::DbfTable(const std::string& name, bool quiet)
    : file_name_(name.substr(0, kMaxNameLength)), quiet_(quiet) {
  // The name is resolved once: a name in another case than the file's costs a listing of the
  // directory, and the resolved name finds the file at once.
  const std::string resolved = platform::ResolveExistingName(name);
  if (!FileExists(resolved)) {
    error_code_ = kDbfNoFile;
  } else {
    path_ = resolved;
    holds_directory_ = HoldDirectory(DirectoryOf(path_));
    file_ = CurrentFileLayer().OpenReadWrite(path_);
    if (file_ < 0) {
      error_code_ = kDbfCannotOpen;
      ReleaseHold();
    }
  }
  if (!HasError()) ReadHeader();
  size_t count = 0;
  if (!HasError()) {
    count = FieldCountFor(HeaderLength());
    if (count > kMaxFields) error_code_ = kDbfTooManyFields;
    // The terminator is the header's last byte. A length that ends with the last descriptor
    // puts it on the first record's deletion flag, which the first record written overwrites:
    // the table would not open again.
    else if (TerminatorAt(count) >= HeaderLength()) error_code_ = kDbfBadHeader;
  }
  if (!HasError()) {
    try {
      fields_.resize(count);
      buffer_.assign(RecordLength(), kLiveFlag);
      field_count_ = static_cast<uint8_t>(count);
    } catch (const std::bad_alloc&) {
      error_code_ = kDbfNoMemory;
    }
  }
  if (!HasError()) ReadFieldDescriptors();
  // A record too short for its fields (a length of 0 above all) would make every record read
  // "succeed" without reading anything, so a loop over a damaged count would never end.
  if (!HasError() && RecordLength() < RecordLengthOf(fields_)) error_code_ = kDbfBadHeader;
  if (!HasError()) FinishInterruptedPack();
  if (!HasError()) {
    modified_ = false;
    ResetPosition();
  }
  if (HasError()) CloseFile();
  quiet_ = false;
}

DbfTable::DbfTable(DbfTable&& other) noexcept { *this = std::move(other); }

DbfTable& DbfTable::operator=(DbfTable&& other) noexcept {
  if (this == &other) return *this;
  Close();
  file_name_ = std::move(other.file_name_);
  path_ = std::move(other.path_);
  file_ = other.file_;
  holds_directory_ = other.holds_directory_;
  header_ = other.header_;
  fields_ = std::move(other.fields_);
  name_keys_ = std::move(other.name_keys_);
  remembered_ = other.remembered_;
  field_count_ = other.field_count_;
  current_ = other.current_;
  buffer_ = std::move(other.buffer_);
  ahead_ = std::move(other.ahead_);
  ahead_first_ = other.ahead_first_;
  ahead_count_ = other.ahead_count_;
  ahead_length_ = other.ahead_length_;
  ahead_changes_ = other.ahead_changes_;
  last_asked_ = other.last_asked_;
  error_code_ = other.error_code_;
  terminator_ = other.terminator_;
  found_ = other.found_;
  modified_ = other.modified_;
  wrote_ = other.wrote_;
  other.file_ = -1;
  other.holds_directory_ = false;
  other.field_count_ = 0;
  other.fields_.clear();
  other.name_keys_.clear();
  other.remembered_ = {};
  other.buffer_.clear();
  other.DropReadAhead();
  return *this;
}

DbfTable::~DbfTable() { Close(); }

void DbfTable::Close() {
  if (file_ < 0) return;
  // A table that was only read is left exactly as it was: the header is written back only
  // after a write, or before the buffer's changes are.
  const bool record_pending = modified_ && current_ > 0;
  if (wrote_ || record_pending) WriteHeader();
  if (modified_) WriteRecord();
  while (!fields_.empty()) fields_.pop_back();
  name_keys_.clear();
  remembered_ = {};
  field_count_ = 0;
  buffer_.clear();
  modified_ = false;
  CloseFile();
}

// A close that fails may have lost bytes written before it, so it counts as a short write: the
// caller sees the code after Close and does not take the file as complete.
void DbfTable::CloseFile() {
  DropReadAhead();
  last_asked_ = 0;
  if (file_ < 0) return;
  if (!CurrentFileLayer().Close(file_) && !HasError()) {
    error_code_ = kDbfShortWrite;
    Sound(error_code_);
  }
  file_ = -1;
  ReleaseHold();
}

void DbfTable::ReleaseHold() {
  if (holds_directory_) ReleaseDirectory();
  holds_directory_ = false;
}

// --- Keys of field names ----------------------------------------------------------------------

namespace {

constexpr uint64_t kEveryByte = 0x0101010101010101;

// Eight bytes with a-z turned into A-Z, all at once.
uint64_t UpperWord(uint64_t word) {
  const uint64_t low_bits = word & (0x7F * kEveryByte);
  const uint64_t from_a = low_bits + (0x80 - 'a') * kEveryByte;    // top bit: at least 'a'
  const uint64_t past_z = low_bits + (0x80 - 'z' - 1) * kEveryByte;  // top bit: past 'z'
  const uint64_t lower = from_a & ~past_z & ~word & (0x80 * kEveryByte);
  return word - (lower >> 2);  // 0x80 >> 2 is the 0x20 between the cases
}

template <typename Word>
uint64_t Load(const char* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace

// Two loads that overlap cover every length from 4 to 16, so a key takes no loop; with the
// length beside them the words fix every byte.
inline DbfTable::NameKey DbfTable::SpellingOf(const char* name, size_t length) {
  NameKey key;
  key.length = length;
  if (length >= 8) {
    key.words[0] = Load<uint64_t>(name);
    key.words[1] = Load<uint64_t>(name + length - 8);
  } else if (length >= 4) {
    key.words[0] = Load<uint32_t>(name) | Load<uint32_t>(name + length - 4) << 32;
  } else if (length > 0) {
    key.words[0] = uint64_t{static_cast<uint8_t>(name[0])} | uint64_t{static_cast<uint8_t>(name[length / 2])} << 8 |
                   uint64_t{static_cast<uint8_t>(name[length - 1])} << 16;
  }
  return key;
}

inline DbfTable::NameKey DbfTable::KeyOf(const char* name, size_t length) {
  NameKey key = SpellingOf(name, length);
  key.words[0] = UpperWord(key.words[0]);
  key.words[1] = UpperWord(key.words[1]);
  return key;
}

// --- Header and descriptors ------------------------------------------------------------------

int32_t DbfTable::HeaderRecordCount() const {
  return static_cast<int32_t>(GetLe(&header_[kRecordCountAt], 4));
}
void DbfTable::SetHeaderRecordCount(int32_t count) {
  PutLe(&header_[kRecordCountAt], 4, static_cast<uint32_t>(count));
}
uint16_t DbfTable::HeaderLength() const { return static_cast<uint16_t>(GetLe(&header_[kHeaderLengthAt], 2)); }
void DbfTable::SetHeaderLength(uint16_t length) { PutLe(&header_[kHeaderLengthAt], 2, length); }
void DbfTable::SetRecordLength(uint16_t length) { PutLe(&header_[kRecordLengthAt], 2, length); }

uint64_t DbfTable::RecordOffset(int32_t n) const {
  return HeaderLength() + static_cast<uint64_t>(n - 1) * GetLe(&header_[kRecordLengthAt], 2);
}

void DbfTable::ReadHeader() {
  DropReadAhead();
  if (HasError()) return;
  const int64_t got = CurrentFileLayer().ReadAt(file_, header_.data(), kHeaderSize, 0);
  if (got != static_cast<int64_t>(kHeaderSize) || HeaderRecordCount() < 0 || HeaderLength() < kHeaderSize) {
    error_code_ = kDbfBadHeader;
  }
  Sound(error_code_);
}

void DbfTable::ReadFieldDescriptors() {
  DropReadAhead();
  if (HasError()) return;
  // Every descriptor and the terminator after them in one read; the descriptors that came whole
  // are decoded even when the rest fell short.
  const size_t descriptors = field_count_ * kDescriptorSize;
  std::vector<uint8_t> bytes(descriptors + 1);
  const int64_t got = CurrentFileLayer().ReadAt(file_, bytes.data(), bytes.size(), DescriptorAt(0));
  const size_t came = got > 0 ? static_cast<size_t>(got) : 0;
  for (size_t i = 0; i < field_count_ && (i + 1) * kDescriptorSize <= came; ++i) {
    fields_[i] = DecodeField(bytes.data() + i * kDescriptorSize);
  }
  if (came < descriptors) {
    error_code_ = kDbfBadHeader;
  } else {
    const uint8_t terminator = came > descriptors ? bytes[descriptors] : 0;
    if (terminator != kTerminator) error_code_ = kDbfBadHeader;
    terminator_ = terminator;
  }
  RecomputeOffsets();
  Sound(error_code_);
}

void DbfTable::RecomputeOffsets() {
  AssignOffsets(fields_);
  name_keys_.clear();
  for (const DbfField& field : fields_) {
    const std::string_view name = StoredName(field);
    name_keys_.push_back(KeyOf(name.data(), name.size()));
  }
  remembered_ = {};
}

void DbfTable::ReplaceBuffer() {
  buffer_.assign(RecordLength(), kLiveFlag);
  modified_ = false;
}

void DbfTable::StampHeaderDate() {
  if (HasError()) return;
  StampDate(header_, platform::CurrentMachine().Date());
}

void DbfTable::WriteHeader() {
  if (HasError()) return;
  wrote_ = true;
  if (!WriteAll(CurrentFileLayer(), file_, header_.data(), kHeaderSize, 0)) {
    error_code_ = kDbfShortWrite;
  }
  Sound(error_code_);
}

// Like the header, descriptors that fall short set the code and sound the tone; the first
// failure stops the rest, since a table with a code set writes nothing more.
void DbfTable::WriteFieldDescriptors() {
  if (HasError()) return;
  wrote_ = true;
  FileLayer& files = CurrentFileLayer();
  bool ok = true;
  for (size_t i = 0; i < fields_.size() && ok; ++i) {
    const DescriptorBytes bytes = EncodeField(fields_[i]);
    ok = WriteAll(files, file_, bytes.data(), bytes.size(), DescriptorAt(i));
  }
  ok = ok && WriteAll(files, file_, &terminator_, 1, TerminatorAt(fields_.size()));
  if (!ok) error_code_ = kDbfShortWrite;
  Sound(error_code_);
}

// --- Queries -----------------------------------------------------------------------------------

bool DbfTable::AtTop() { return current_ <= 1; }
bool DbfTable::AtEnd() { return current_ == HeaderRecordCount(); }
bool DbfTable::IsDeleted() { return !buffer_.empty() && buffer_[0] == '*'; }
int32_t DbfTable::RecordCount() { return HeaderRecordCount(); }
int32_t DbfTable::RecordsInFile() {
  const int64_t size = file_ >= 0 ? CurrentFileLayer().Size(file_) : -1;
  const uint64_t length = RecordLength();
  if (size < 0 || length == 0 || static_cast<uint64_t>(size) < HeaderLength()) return 0;
  return static_cast<int32_t>(std::min<uint64_t>((static_cast<uint64_t>(size) - HeaderLength()) / length, INT32_MAX));
}
int32_t DbfTable::RecordNumber() { return current_; }
uint16_t DbfTable::RecordLength() { return static_cast<uint16_t>(GetLe(&header_[kRecordLengthAt], 2)); }
uint8_t DbfTable::FieldCount() { return field_count_; }

uint8_t DbfTable::TakeError() {
  const uint8_t code = error_code_;
  error_code_ = kDbfOk;
  return code;
}

std::string DbfTable::LastUpdateText() {
  return DateToText(StampedDate(header_));
}

std::string DbfTable::TableFileName() {
  const size_t cut = file_name_.find_last_of("/\\:");
  return cut == std::string::npos ? file_name_ : file_name_.substr(cut + 1);
}

std::string DbfTable::TableDirectory() {
  const size_t cut = file_name_.find_last_of("/\\:");
  return cut == std::string::npos ? std::string() : file_name_.substr(0, cut + 1);
}

std::string DbfTable::FieldName(int field) {
  if (HasError()) return {};
  if (!FieldInRange(field)) {
    error_code_ = kDbfNoSuchField;
    return {};
  }
  return std::string(StoredName(fields_[static_cast<size_t>(field - 1)]));
}

char DbfTable::FieldType(int field) { return FieldInRange(field) ? fields_[static_cast<size_t>(field - 1)].type : ' '; }
uint8_t DbfTable::FieldLength(int field) {
  return FieldInRange(field) ? fields_[static_cast<size_t>(field - 1)].length : 0;
}
uint8_t DbfTable::FieldDecimals(int field) {
  return FieldInRange(field) ? fields_[static_cast<size_t>(field - 1)].decimals : 0;
}

uint8_t DbfTable::FieldIndex(std::string_view name) {
  const size_t size = name.size();
  if (HasError() || size == 0 || size > sizeof(NameKey::words)) return LookUpField(name);
  const NameKey spelling = SpellingOf(name.data(), size);
  // Every byte of the name moves the slot: names alike in their first bytes ("Pick_Ats" and
  // "Pick_O_U") would otherwise keep taking each other's slot.
  const uint64_t mixed = (spelling.words[0] ^ (spelling.words[1] * 31) ^ spelling.length) * 0x9E3779B97F4A7C15;
  Remembered& remembered = remembered_[(mixed >> 32) % remembered_.size()];
  if (remembered.spelling == spelling) return remembered.field;
  remembered = {spelling, LookUpField(name)};
  return remembered.field;
}

uint8_t DbfTable::LookUpField(std::string_view name) const {
  // The name asked for, trimmed of blanks and zero bytes as Trim trims.
  size_t start = 0, end = name.size();
  auto trimmed = [](char c) { return c == ' ' || c == '\0'; };
  while (start < end && trimmed(name[start])) ++start;
  while (end > start && trimmed(name[end - 1])) --end;
  const size_t length = end - start;
  // While a code is set FieldName answers empty text for every field.
  if (HasError()) return length == 0 && field_count_ > 0 ? 1 : 0;
  // No stored name is longer than its 11 bytes.
  if (length > kNameSize) return 0;
  const NameKey wanted = KeyOf(name.data() + start, length);
  const size_t count = std::min<size_t>(name_keys_.size(), field_count_);
  for (size_t i = 0; i < count; ++i) {
    if (name_keys_[i] == wanted) return static_cast<uint8_t>(i + 1);
  }
  return 0;
}

char DbfTable::FieldTypeByName(std::string_view name) { return FieldType(FieldIndex(name)); }
uint8_t DbfTable::FieldLengthByName(std::string_view name) { return FieldLength(FieldIndex(name)); }
uint8_t DbfTable::FieldDecimalsByName(std::string_view name) { return FieldDecimals(FieldIndex(name)); }

// --- Moving and reading ----------------------------------------------------------------------

void DbfTable::ResetPosition() {
  if (HasError()) return;
  BlankBuffer();
  current_ = HeaderRecordCount() > 0 ? 1 : 0;
  error_code_ = kDbfOk;
  GoToRecord(current_);
}

void DbfTable::GoToRecord(int32_t n) {
  if (HasError() || HeaderRecordCount() <= 0 || n < 1 || n > HeaderRecordCount()) return;
  if (n != current_ && current_ > 0) {
    WriteBackIfModified();
    // A change that could not be written stays in the buffer rather than being read over.
    if (HasError()) return;
  }
  if (!ReadRecord(n)) error_code_ = kDbfShortRead;
  current_ = n;
  modified_ = false;
  Sound(error_code_);
}

void DbfTable::ReadRecordRaw(int32_t n) {
  if (HasError() || n < 1) return;
  ReadRecord(n);
}

// --- Read-ahead --------------------------------------------------------------------------------
//
// A scan would make one call of the file layer, one system call, per record. Once two records
// next to each other are read, one call brings the window of records that follow (or, going
// back, that precede) the record asked for, and the records inside it come from memory.
//
// The window never shows older bytes than the file holds for this process: it is dropped
// whenever anything here changes a file through the file layer (FileChanges counts every write,
// resize and create, so every write, append, pack, zap and structure change through any table
// object), at every header or descriptor re-read, and at close. No other Gridvane program
// changes the file meanwhile: each holds the season directory's advisory lock from its first
// open table to its last close, as this table does while it is open. A program that ignores the
// lock and cuts the file short is seen at the next read outside the window, which reads short.
//
// A window that comes back short stands for the record's own read: when the file's end explains
// it, the whole records that came are kept and a record past the end reads short; any other short
// read (a failing disk, an injected fault) fails the record asked for, as its own read would have.

namespace {
constexpr size_t kReadAheadBytes = 64 * 1024;
}  // namespace

bool DbfTable::ReadRecord(int32_t n) {
  const size_t length = buffer_.size();
  const int32_t previous = last_asked_;
  last_asked_ = n;
  if (ahead_count_ > 0 && ahead_length_ == length && ahead_changes_ == FileChanges() && n >= ahead_first_ &&
      n - ahead_first_ < ahead_count_) {
    std::memcpy(buffer_.data(), ahead_.data() + static_cast<size_t>(n - ahead_first_) * length, length);
    return true;
  }
  DropReadAhead();
  const bool next = previous > 0 && previous < INT32_MAX && n == previous + 1;
  const bool before = previous > 1 && n == previous - 1;
  if ((next || before) && length > 0 && length <= kReadAheadBytes / 2) return ReadRecordThroughWindow(n, next);
  return CurrentFileLayer().ReadAt(file_, buffer_.data(), length, RecordOffset(n)) == static_cast<int64_t>(length);
}

bool DbfTable::ReadRecordThroughWindow(int32_t n, bool forward) {
  FileLayer& files = CurrentFileLayer();
  const size_t length = buffer_.size();
  const int64_t span = static_cast<int64_t>(kReadAheadBytes / length);
  // Forward the window stops at the last record the header counts; a damaged count that claims
  // more than the file holds only makes the window come back short.
  const int64_t last = forward ? std::max<int64_t>(n, std::min<int64_t>(int64_t{n} + span - 1, HeaderRecordCount()))
                               : n;
  const int64_t first = forward ? n : std::max<int64_t>(1, int64_t{n} - span + 1);
  const size_t wanted = static_cast<size_t>(last - first + 1) * length;
  try {
    if (ahead_.size() < wanted) ahead_.resize(kReadAheadBytes);
  } catch (const std::bad_alloc&) {
    return files.ReadAt(file_, buffer_.data(), length, RecordOffset(n)) == static_cast<int64_t>(length);
  }
  ahead_changes_ = FileChanges();
  const uint64_t offset = RecordOffset(static_cast<int32_t>(first));
  const int64_t got = files.ReadAt(file_, ahead_.data(), wanted, offset);
  size_t whole = 0;
  if (got == static_cast<int64_t>(wanted)) {
    whole = wanted / length;
  } else if (got >= 0) {
    const int64_t size = files.Size(file_);
    if (size >= 0 && static_cast<uint64_t>(size) == offset + static_cast<uint64_t>(got)) {
      whole = static_cast<size_t>(got) / length;
    }
  }
  ahead_first_ = static_cast<int32_t>(first);
  ahead_count_ = static_cast<int32_t>(whole);
  ahead_length_ = length;
  const size_t index = static_cast<size_t>(n - first);
  const size_t at = index * length;
  if (index < whole) {
    std::memcpy(buffer_.data(), ahead_.data() + at, length);
    return true;
  }
  // What came of the record, as its own short read would have left it in the buffer.
  if (got > static_cast<int64_t>(at)) {
    std::memcpy(buffer_.data(), ahead_.data() + at, std::min<size_t>(length, static_cast<size_t>(got) - at));
  }
  return false;
}

void DbfTable::GoTop() { GoToRecord(1); }
void DbfTable::GoBottom() { GoToRecord(HeaderRecordCount()); }
// A damaged header may count INT32_MAX records; there is no record after that one.
void DbfTable::SkipNext() {
  if (current_ < INT32_MAX) GoToRecord(current_ + 1);
}
void DbfTable::Next() { SkipNext(); }
void DbfTable::SkipPrevious() { GoToRecord(current_ - 1); }

std::string DbfTable::GetField(int field) {
  if (HasError()) return {};
  if (!FieldInRange(field)) {
    error_code_ = kDbfNoSuchField;
    Sound(error_code_);
    return {};
  }
  const DbfField& descriptor = fields_[static_cast<size_t>(field - 1)];
  // A damaged file may describe fields past the record length; those bytes read as blanks.
  std::string text(descriptor.length, ' ');
  if (descriptor.offset < buffer_.size()) {
    const size_t available = std::min<size_t>(descriptor.length, buffer_.size() - descriptor.offset);
    std::memcpy(text.data(), buffer_.data() + descriptor.offset, available);
  }
  if (descriptor.type == 'D') return DbfTextToDisplay(text);
  return text;
}

std::string DbfTable::GetFieldByName(std::string_view name) { return GetField(FieldIndex(name)); }

std::string DbfTable::GetFieldOfRecord(int32_t record, int field) {
  if (HasError() || record > HeaderRecordCount() || field > field_count_) return {};
  GoToRecord(record);
  return GetField(field);
}

std::string DbfTable::GetFieldOfRecordByName(int32_t record, std::string_view name) {
  return GetFieldOfRecord(record, FieldIndex(name));
}

void DbfTable::Locate(int field, const std::string& text) {
  if (HasError()) return;
  const int32_t start = current_;
  found_ = false;
  for (int32_t i = current_;; ++i) {
    GoToRecord(i);
    if (HasError()) break;
    // The field is read even for an empty text, so a wrong field number still sets its code.
    const std::string value = GetField(field);
    if (!text.empty() && value.find(text) != std::string::npos) found_ = true;
    if (found_ || i >= HeaderRecordCount() || HasError()) break;
  }
  if (!found_) GoToRecord(start);
}

void DbfTable::LocateByName(std::string_view name, const std::string& text) { Locate(FieldIndex(name), text); }

// --- Numeric field arithmetic ------------------------------------------------------------------

bool DbfTable::IsNumericField(int field) const {
  const char type = fields_[static_cast<size_t>(field - 1)].type;
  return type == 'N' || type == 'F';
}

bool DbfTable::Refuse(uint8_t code) {
  if (code == kDbfOk) return false;
  error_code_ = code;
  Sound(code);
  return true;
}

uint8_t DbfTable::NumericFieldCode(int field) const {
  if (!FieldInRange(field)) return kDbfNoSuchField;
  if (!IsNumericField(field)) return kDbfNotNumeric;
  return kDbfOk;
}

namespace {
double ValueOf(const std::string& text) {
  double value = 0;
  TextToReal(text, value);
  return value;
}
}  // namespace

double DbfTable::FieldPlus(int field, double x) {
  if (HasError() || Refuse(NumericFieldCode(field))) return 0;
  return ValueOf(GetField(field)) + x;
}

double DbfTable::FieldTimes(int field, double x) {
  if (HasError() || Refuse(NumericFieldCode(field))) return 0;
  return ValueOf(GetField(field)) * x;
}

double DbfTable::FieldMinus(int field, double x) { return FieldPlus(field, -x); }

double DbfTable::FieldPlusField(int field, int other) {
  if (HasError()) return 0;
  const double value = ValueOf(GetField(other));
  return FieldPlus(field, value);
}

double DbfTable::FieldMinusField(int field, int other) {
  if (HasError()) return 0;
  const double value = ValueOf(GetField(other));
  return FieldMinus(field, value);
}

double DbfTable::FieldTimesField(int field, int other) {
  if (HasError()) return 0;
  const double value = ValueOf(GetField(other));
  return FieldTimes(field, value);
}

double DbfTable::FieldDivField(int field, int other) {
  if (HasError()) return 0;
  const double value = ValueOf(GetField(other));
  if (HasError()) return 0;
  if (value == 0) {
    error_code_ = kDbfDivByZero;
    Sound(error_code_);
    return 0;
  }
  return FieldTimes(field, 1 / value);
}

double DbfTable::ColumnTotal(int field) {
  if (HasError() || Refuse(NumericFieldCode(field))) return 0;
  const int32_t start = current_;
  double sum = 0;
  for (int64_t i = 1; i <= HeaderRecordCount() && !HasError(); ++i) {
    GoToRecord(static_cast<int32_t>(i));
    double value = 0;
    if (TextToReal(GetField(field), value)) sum += value;
  }
  GoToRecord(start);
  return sum;
}

double DbfTable::ColumnAverage(int field) {
  const double total = ColumnTotal(field);
  // An empty table has no average; 0 keeps screens from showing an undefined number.
  return HeaderRecordCount() > 0 ? total / HeaderRecordCount() : 0;
}

double DbfTable::FieldPlusByName(std::string_view name, double x) { return FieldPlus(FieldIndex(name), x); }
double DbfTable::FieldMinusByName(std::string_view name, double x) { return FieldMinus(FieldIndex(name), x); }
double DbfTable::FieldTimesByName(std::string_view name, double x) { return FieldTimes(FieldIndex(name), x); }
double DbfTable::FieldPlusFieldByName(std::string_view name, std::string_view other) {
  return FieldPlusField(FieldIndex(name), FieldIndex(other));
}
double DbfTable::FieldMinusFieldByName(std::string_view name, std::string_view other) {
  return FieldMinusField(FieldIndex(name), FieldIndex(other));
}
double DbfTable::FieldTimesFieldByName(std::string_view name, std::string_view other) {
  return FieldTimesField(FieldIndex(name), FieldIndex(other));
}
double DbfTable::FieldDivFieldByName(std::string_view name, std::string_view other) {
  return FieldDivField(FieldIndex(name), FieldIndex(other));
}
double DbfTable::ColumnTotalByName(std::string_view name) { return ColumnTotal(FieldIndex(name)); }
double DbfTable::ColumnAverageByName(std::string_view name) { return ColumnAverage(FieldIndex(name)); }

}  // namespace storage
