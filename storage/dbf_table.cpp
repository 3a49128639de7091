// The table object: one open dBASE III file, its header, descriptors and one record buffer.
#include "storage/dbf_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/files.h"
#include "platform/machine.h"
#include "storage/dbf_format.h"
#include "storage/file_layer.h"

namespace storage {

using namespace dbf;

namespace {

// The stored name is cut to this many characters; the file opened is the one named in full.
constexpr size_t kMaxNameLength = 66;

bool WriteAll(FileLayer& files, int file, const void* data, size_t size, uint64_t offset) {
  return files.WriteAt(file, data, size, offset) == static_cast<int64_t>(size);
}

}  // namespace

// --- Creating and opening ----------------------------------------------------------------------

void CreateTableFile(const std::string& name) {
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
  if (!FileExists(name)) {
    error_code_ = kDbfNoFile;
  } else {
    path_ = platform::ResolveExistingName(name);
    file_ = CurrentFileLayer().OpenReadWrite(path_);
    if (file_ < 0) error_code_ = kDbfCannotOpen;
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
  header_ = other.header_;
  fields_ = std::move(other.fields_);
  trimmed_names_ = std::move(other.trimmed_names_);
  field_count_ = other.field_count_;
  current_ = other.current_;
  buffer_ = std::move(other.buffer_);
  error_code_ = other.error_code_;
  terminator_ = other.terminator_;
  found_ = other.found_;
  modified_ = other.modified_;
  other.file_ = -1;
  other.field_count_ = 0;
  other.fields_.clear();
  other.trimmed_names_.clear();
  other.buffer_.clear();
  return *this;
}

DbfTable::~DbfTable() { Close(); }

void DbfTable::Close() {
  if (file_ < 0) return;
  WriteHeader();
  if (modified_) WriteRecord();
  while (!fields_.empty()) fields_.pop_back();
  trimmed_names_.clear();
  field_count_ = 0;
  buffer_.clear();
  modified_ = false;
  CloseFile();
}

// A close that fails may have lost bytes written before it, so it counts as a short write: the
// caller sees the code after Close and does not take the file as complete.
void DbfTable::CloseFile() {
  if (file_ < 0) return;
  if (!CurrentFileLayer().Close(file_) && !HasError()) {
    error_code_ = kDbfShortWrite;
    Sound(error_code_);
  }
  file_ = -1;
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
  if (HasError()) return;
  const int64_t got = CurrentFileLayer().ReadAt(file_, header_.data(), kHeaderSize, 0);
  if (got != static_cast<int64_t>(kHeaderSize) || HeaderRecordCount() < 0 || HeaderLength() < kHeaderSize) {
    error_code_ = kDbfBadHeader;
  }
  header_[kVersionAt] = kVersion;
  Sound(error_code_);
}

void DbfTable::ReadFieldDescriptors() {
  if (HasError()) return;
  FileLayer& files = CurrentFileLayer();
  DescriptorBytes bytes{};
  for (size_t i = 0; i < field_count_; ++i) {
    if (files.ReadAt(file_, bytes.data(), kDescriptorSize, DescriptorAt(i)) !=
        static_cast<int64_t>(kDescriptorSize)) {
      error_code_ = kDbfBadHeader;
      break;
    }
    fields_[i] = DecodeField(bytes.data());
  }
  if (!HasError()) {
    uint8_t terminator = 0;
    if (files.ReadAt(file_, &terminator, 1, TerminatorAt(field_count_)) != 1 ||
        terminator != kTerminator) {
      error_code_ = kDbfBadHeader;
    }
    terminator_ = terminator;
  }
  RecomputeOffsets();
  Sound(error_code_);
}

void DbfTable::RecomputeOffsets() {
  AssignOffsets(fields_);
  trimmed_names_.clear();
  for (const DbfField& field : fields_) {
    trimmed_names_.push_back(Trim(std::string(field.name.data(), field.name.size())));
  }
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
  if (!WriteAll(CurrentFileLayer(), file_, header_.data(), kHeaderSize, 0)) {
    error_code_ = kDbfShortWrite;
  }
  Sound(error_code_);
}

// Like the header, descriptors that fall short set the code and sound the tone; the first
// failure stops the rest, since a table with a code set writes nothing more.
void DbfTable::WriteFieldDescriptors() {
  if (HasError()) return;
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
  const auto& name = fields_[static_cast<size_t>(field - 1)].name;
  return Trim(std::string(name.data(), name.size()));
}

char DbfTable::FieldType(int field) { return FieldInRange(field) ? fields_[static_cast<size_t>(field - 1)].type : ' '; }
uint8_t DbfTable::FieldLength(int field) {
  return FieldInRange(field) ? fields_[static_cast<size_t>(field - 1)].length : 0;
}
uint8_t DbfTable::FieldDecimals(int field) {
  return FieldInRange(field) ? fields_[static_cast<size_t>(field - 1)].decimals : 0;
}

uint8_t DbfTable::FieldIndex(const std::string& name) {
  const std::string wanted = UpperCase(Trim(name));
  // While a code is set FieldName answers empty text for every field.
  if (HasError()) return wanted.empty() && field_count_ > 0 ? 1 : 0;
  for (size_t i = 0; i < trimmed_names_.size() && i < field_count_; ++i) {
    if (trimmed_names_[i] == wanted) return static_cast<uint8_t>(i + 1);
  }
  return 0;
}

char DbfTable::FieldTypeByName(const std::string& name) { return FieldType(FieldIndex(name)); }
uint8_t DbfTable::FieldLengthByName(const std::string& name) { return FieldLength(FieldIndex(name)); }
uint8_t DbfTable::FieldDecimalsByName(const std::string& name) { return FieldDecimals(FieldIndex(name)); }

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
  const int64_t got = CurrentFileLayer().ReadAt(file_, buffer_.data(), buffer_.size(), RecordOffset(n));
  if (got != static_cast<int64_t>(buffer_.size())) error_code_ = kDbfShortRead;
  current_ = n;
  modified_ = false;
  Sound(error_code_);
}

void DbfTable::ReadRecordRaw(int32_t n) {
  if (HasError() || n < 1) return;
  CurrentFileLayer().ReadAt(file_, buffer_.data(), buffer_.size(), RecordOffset(n));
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

std::string DbfTable::GetFieldByName(const std::string& name) { return GetField(FieldIndex(name)); }

std::string DbfTable::GetFieldOfRecord(int32_t record, int field) {
  if (HasError() || record > HeaderRecordCount() || field > field_count_) return {};
  GoToRecord(record);
  return GetField(field);
}

std::string DbfTable::GetFieldOfRecordByName(int32_t record, const std::string& name) {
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

void DbfTable::LocateByName(const std::string& name, const std::string& text) { Locate(FieldIndex(name), text); }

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

double DbfTable::FieldPlusByName(const std::string& name, double x) { return FieldPlus(FieldIndex(name), x); }
double DbfTable::FieldMinusByName(const std::string& name, double x) { return FieldMinus(FieldIndex(name), x); }
double DbfTable::FieldTimesByName(const std::string& name, double x) { return FieldTimes(FieldIndex(name), x); }
double DbfTable::FieldPlusFieldByName(const std::string& name, const std::string& other) {
  return FieldPlusField(FieldIndex(name), FieldIndex(other));
}
double DbfTable::FieldMinusFieldByName(const std::string& name, const std::string& other) {
  return FieldMinusField(FieldIndex(name), FieldIndex(other));
}
double DbfTable::FieldTimesFieldByName(const std::string& name, const std::string& other) {
  return FieldTimesField(FieldIndex(name), FieldIndex(other));
}
double DbfTable::FieldDivFieldByName(const std::string& name, const std::string& other) {
  return FieldDivField(FieldIndex(name), FieldIndex(other));
}
double DbfTable::ColumnTotalByName(const std::string& name) { return ColumnTotal(FieldIndex(name)); }
double DbfTable::ColumnAverageByName(const std::string& name) { return ColumnAverage(FieldIndex(name)); }

}  // namespace storage
