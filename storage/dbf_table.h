// The dBASE III table engine: one open table file with its header, field descriptors, one record
// buffer and a sticky error code; plus the date, number and text routines the engine and the
// screens share.
//
// Failures never throw, except Open: a table that cannot be opened prints its error code on
// standard output and ends the program (platform::ProgramEnd{0}). Every other failure sets the
// table's sticky error code (and usually sounds the error tone); while a code is set, the table
// does nothing that reads or changes the file until TakeError or Close.
//
// A table read record after record reads a window of records with one call of the file layer and
// serves the next records from it; a change to any file through the file layer in this process
// drops it (see ReadRecord in dbf_table.cpp for why no other program's write can be missed).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date.h"
#include "platform/program_end.h"
#include "storage/text.h"

namespace storage {

// ---------------------------------------------------------------------------------------------
// Module settings.

// Display form of dates: 1 and 5 dd/mm/yy, 2 dd.mm.yy, 3 dd-mm-yy, 4 mm/dd/yy, 99 yy.mm.dd.
extern uint8_t DateFormat;  // 4
// While on, ReportError sounds the error tone.
extern bool ErrorBeep;  // true

// ---------------------------------------------------------------------------------------------
// Dates.

// Day, Month and full Year; the machine's today is the same type.
using DateRec = platform::DateRec;

// Serial day numbers: day 1 is 1 March of year 0 (proleptic Gregorian); 1 Jan 2000 is 730426.
int32_t DayNumber(const DateRec& date);
DateRec DateFromDayNumber(int32_t number);
int32_t DaysBetween(const DateRec& first, const DateRec& second);  // second - first
void AddDays(DateRec& date, int32_t days);
bool IsValidDate(const DateRec& date);

// Display text in the DateFormat form, and back. A text that does not read sets only Day to 0.
std::string DateToText(const DateRec& date);
void TextToDate(const std::string& text, DateRec& date);
// The eight digits YYYYMMDD of a D field, and back; DbfTextToDisplay is both steps in one.
std::string DateToDbfText(const DateRec& date);
void DbfTextToDate(const std::string& text, DateRec& date);
std::string DbfTextToDisplay(const std::string& text);

// ---------------------------------------------------------------------------------------------
// Tones and files.

void Tone(int frequency_hz);  // 300 ms on the platform speaker
void ErrorTone();             // 1000 Hz, then 500 Hz
void ReportError(int code);   // the error tone for a code above 0 while ErrorBeep is on
// True when the named file exists and opens for reading and writing; false for the empty name.
bool FileExists(const std::string& name);

// ---------------------------------------------------------------------------------------------
// Tables.

// Error codes kept in a table's ErrorCode.
enum DbfError : uint8_t {
  kDbfOk = 0,
  kDbfBadHeader = 1,       // short header, negative count, header length below 32, bad descriptors
  kDbfShortRead = 2,       // a record read returned fewer bytes than the record length
  kDbfNoFile = 3,          // the file does not exist
  kDbfNoMemory = 4,        // no memory for the record buffer and descriptors
  kDbfCannotOpen = 5,      // the file exists but does not open for reading and writing
  kDbfShortWrite = 6,      // a write returned fewer bytes than asked
  kDbfNotNumeric = 7,      // numeric operation on a field that is not N or F
  kDbfBadDate = 8,         // not a calendar date
  kDbfNoSuchField = 9,     // field number 0 or above the field count, or an unknown name
  kDbfWrongType = 10,      // the text does not suit the field type
  kDbfCannotCreate = 13,   // a new file cannot be created
  kDbfHasRecords = 14,     // structure change on a table that holds records
  kDbfBadType = 15,        // type letter other than C, D, F, L, N
  kDbfTooManyFields = 16,  // more than 255 fields
  kDbfDivByZero = 17,      // division by a field value of 0
};
// Why a table would not open, in the operator's words ("its header is damaged"), for the error
// lines of the programs and tools.
std::string_view OpenCodeMeaning(uint8_t code);

// One field descriptor, the 32 bytes of the file decoded. The offset is always the one the engine
// computed from the field lengths, never the one found in the file.
struct DbfField {
  std::array<char, 11> name{};  // upper case, zero-padded, no terminator when 11 long
  char type = 'C';              // C, N, F, D or L
  uint32_t offset = 0;          // inside the record; the first field starts at 1
  uint8_t length = 0;
  uint8_t decimals = 0;
  std::array<uint8_t, 14> reserved{};  // preserved from the file
};

// Writes a new table file with one placeholder field NEWFIELD (C, 10), no records, today's date:
// exactly 65 bytes. A file that cannot be created sounds the error tone.
void CreateTableFile(const std::string& name);

class DbfTable;
struct OpenedTable;
// Opens an existing table file; the name is resolved without regard to case. Neither sounds,
// prints nor throws: the answer is the open table, or the code of why it would not open.
OpenedTable TryOpen(const std::string& name);
// TryOpen for the screens: on any failure it sounds the tone, prints the code and a line end and
// throws TableNotOpened, a platform::ProgramEnd{0} that also names the table and its code, so
// that a program can say which table before it ends.
DbfTable Open(const std::string& name);
struct TableNotOpened : platform::ProgramEnd {
  std::string name;  // as Open was given it
  uint8_t code = 0;
};

// Field numbers count from 1; record numbers count from 1 and are 0 when there are no records.
// By-name operations look the field up with FieldIndex and call their by-number twin; they take
// the name as a view, so that a literal or a season constant reaches the lookup without a copy.
// The virtual operations are declared in their fixed slot order.
class DbfTable {
 public:
  DbfTable(DbfTable&& other) noexcept;
  DbfTable& operator=(DbfTable&& other) noexcept;
  DbfTable(const DbfTable&) = delete;
  DbfTable& operator=(const DbfTable&) = delete;

  // Slots 0-13: arithmetic, appending, structure, buffer.
  virtual double FieldPlusFieldByName(std::string_view name, std::string_view other);      // 0
  virtual double FieldPlusField(int field, int other);                                     // 1
  virtual void AppendBlankRecords(int count);                                              // 2
  virtual void AppendRecord();                                                             // 3
  virtual void AddField(const std::string& name, char type, uint8_t length, uint8_t decimals);  // 4
  virtual void AppendBlankRecord();                                                        // 5
  virtual void WriteBackIfModified();                                                      // 6
  virtual double ColumnAverageByName(std::string_view name);                               // 7
  virtual double ColumnAverage(int field);                                                 // 8
  virtual void RedefineFieldByName(std::string_view old_name, const std::string& name, char type,
                                   uint8_t length, uint8_t decimals);                      // 9
  virtual void RedefineField(int field, const std::string& name, char type, uint8_t length,
                             uint8_t decimals);                                            // 10
  virtual void CopyStructureTo(const std::string& file_name);                              // 11
  virtual void BlankBuffer();                                                              // 12
  virtual void StampHeaderDate();                                                          // 13

  // Slots 14-28: position queries, names, deletion flag, fields, Close.
  virtual bool AtTop();                                                                    // 14
  virtual void MarkDeleted();                                                              // 15
  virtual bool AtEnd();                                                                    // 16
  virtual std::string TableFileName();                                                     // 17
  virtual std::string TableDirectory();                                                    // 18
  virtual void ResetPosition();                                                            // 19
  virtual double FieldMinusByName(std::string_view name, double x);                        // 20
  virtual double FieldMinus(int field, double x);                                          // 21
  virtual bool IsDeleted();                                                                // 22
  virtual void DeleteFieldByName(std::string_view name);                                   // 23
  virtual void DeleteField(int field);                                                     // 24
  virtual double FieldDivFieldByName(std::string_view name, std::string_view other);       // 25
  virtual double FieldDivField(int field, int other);                                      // 26
  // Writes the header and a modified buffer back and closes the file; later calls do nothing.
  // A table to which nothing was written is closed without a write.
  virtual void Close();                                                                    // 27
  virtual uint8_t FieldCount();                                                            // 28

  // Slots 29-45: field values and descriptors, record reading and moving.
  virtual std::string GetFieldByName(std::string_view name);                               // 29
  // The field's text, exactly its length; a D field in the DateFormat display form.
  virtual std::string GetField(int field);                                                 // 30
  virtual std::string FieldName(int field);                                                // 31
  virtual uint8_t FieldLengthByName(std::string_view name);                                // 32
  virtual uint8_t FieldLength(int field);                                                  // 33
  virtual uint8_t FieldDecimalsByName(std::string_view name);                              // 34
  virtual uint8_t FieldDecimals(int field);                                                // 35
  virtual char FieldTypeByName(std::string_view name);                                     // 36
  virtual char FieldType(int field);                                                       // 37
  virtual void WriteRecord();                                                              // 38
  // Makes record n current and reads it; out of range does nothing. Going to the record that is
  // already current reads it again and drops unsaved changes of the buffer.
  virtual void GoToRecord(int32_t n);                                                      // 39
  virtual void ReadRecordRaw(int32_t n);                                                   // 40
  virtual std::string GetFieldOfRecordByName(int32_t record, std::string_view name);       // 41
  virtual std::string GetFieldOfRecord(int32_t record, int field);                         // 42
  virtual void ReadFieldDescriptors();                                                     // 43
  virtual void GoBottom();                                                                 // 44
  virtual void GoTop();                                                                    // 45

  // Slots 46-64: arithmetic, errors, search, moving, packing, counts, header.
  virtual double FieldPlusByName(std::string_view name, double x);                         // 46
  virtual double FieldPlus(int field, double x);                                           // 47
  virtual uint8_t TakeError();  // returns ErrorCode and clears it                            48
  virtual void LocateByName(std::string_view name, const std::string& text);               // 49
  virtual void Locate(int field, const std::string& text);                                 // 50
  virtual std::string LastUpdateText();                                                    // 51
  virtual double FieldTimesFieldByName(std::string_view name, std::string_view other);     // 52
  virtual double FieldTimesByName(std::string_view name, double x);                        // 53
  virtual double FieldTimesField(int field, int other);                                    // 54
  virtual double FieldTimes(int field, double x);                                          // 55
  virtual void SkipNext();                                                                 // 56
  virtual void Pack();                                                                     // 57
  virtual void WriteRecordAt(int32_t n);                                                   // 58
  virtual void SkipPrevious();                                                             // 59
  virtual void Undelete();                                                                 // 60
  virtual int32_t RecordCount();                                                           // 61
  virtual int32_t RecordNumber();                                                          // 62
  virtual uint16_t RecordLength();                                                         // 63
  virtual void ReadHeader();                                                               // 64

  // Slots 65-75: storing values, Commit.
  virtual void SetFieldByName(std::string_view name, const std::string& text);             // 65
  virtual void ReplaceAllByName(std::string_view name, const std::string& text);           // 66
  virtual void SetNumberByName(std::string_view name, double value);                       // 67
  virtual void SetDateByName(std::string_view name, const DateRec& date);                  // 68
  virtual void PutTextByName(std::string_view name, const std::string& text);              // 69
  // Checks the text against the field type and stores it converted (C, N/F, D, L).
  virtual void SetField(int field, const std::string& text);                               // 70
  virtual void ReplaceAll(int field, const std::string& text);                             // 71
  virtual void SetNumber(int field, double value);                                         // 72
  virtual void SetDate(int field, const DateRec& date);                                    // 73
  virtual void PutText(int field, const std::string& text);                                // 74
  virtual void Commit();                                                                   // 75

  // Slots 76-84: moving, arithmetic, header writing, emptying, listing.
  virtual void Next();                                                                     // 76
  virtual double FieldMinusFieldByName(std::string_view name, std::string_view other);     // 77
  virtual double ColumnTotalByName(std::string_view name);                                 // 78
  virtual double FieldMinusField(int field, int other);                                    // 79
  virtual double ColumnTotal(int field);                                                   // 80
  virtual void WriteHeader();                                                              // 81
  virtual void WriteFieldDescriptors();                                                    // 82
  virtual void Zap();                                                                      // 83
  virtual void ListStructure();                                                            // 84

  // A table destroyed without Close closes itself. Declared after the operations so that they
  // keep slots 0-84 of the virtual table.
  virtual ~DbfTable();

  // The number of the first field whose stored name equals the trimmed name without regard to
  // case; 0 if none. A stored name ends at its first zero byte.
  uint8_t FieldIndex(std::string_view name);
  // True while an error code is kept: the last operation failed (a record read short, say) and
  // the table does nothing further until TakeError or Close. Loops over records stop on it.
  bool HasError() const { return error_code_ != kDbfOk; }
  // The whole records the file itself holds, whatever its header counts (a damaged header may
  // count far more); 0 when the file's size cannot be had.
  int32_t RecordsInFile();

 private:
  friend OpenedTable TryOpen(const std::string& name);
  friend DbfTable Open(const std::string& name);
  // Opening sounds the tones of its failures unless quiet (TryOpen's way).
  static OpenedTable OpenQuietly(const std::string& name, bool quiet);
  DbfTable(const std::string& name, bool quiet);
  void Sound(uint8_t code) const {
    if (!quiet_) ReportError(code);
  }

  bool FieldInRange(int field) const { return field >= 1 && field <= field_count_; }
  bool IsNumericField(int field) const;
  // Keeps and sounds a refusal's code; true when there was one (code is not kDbfOk).
  bool Refuse(uint8_t code);
  // Why arithmetic on a field is refused: no such field, not numeric, or kDbfOk.
  uint8_t NumericFieldCode(int field) const;
  int32_t HeaderRecordCount() const;
  void SetHeaderRecordCount(int32_t count);
  uint16_t HeaderLength() const;
  void SetHeaderLength(uint16_t length);
  void SetRecordLength(uint16_t length);
  uint64_t RecordOffset(int32_t n) const;
  // Reads record n into the buffer, from the read-ahead window when it holds the record; false
  // when the record did not come whole (a short read).
  bool ReadRecord(int32_t n);
  bool ReadRecordThroughWindow(int32_t n, bool forward);
  void DropReadAhead() { ahead_count_ = 0; }
  void RecomputeOffsets();  // also refreshes the names FieldIndex compares
  void ReplaceBuffer();
  bool WriteBufferAt(int32_t n);
  void CloseFile();
  void ReleaseHold();
  // Packing moves records through a journal beside the table, so that a program killed at any
  // moment of a pack leaves no record doubled or lost: Open finishes an interrupted pack.
  std::string PackJournalPath() const { return path_ + ".pak"; }
  // Writes the moved records, which belong at positions first to kept, to the journal and then
  // over the table; false when either falls short.
  bool MoveRecordsThroughJournal(const std::vector<uint8_t>& moved, int32_t first, int32_t kept);
  void FinishPack(int32_t kept_count);
  void FinishInterruptedPack();

  std::string file_name_;       // as given, cut to 66 characters
  std::string path_;            // the file opened, its name resolved
  int file_ = -1;               // handle of the file layer; -1 when closed
  bool holds_directory_ = false;  // holds the season directory's lock while the file is open
  std::array<uint8_t, 32> header_{};
  std::vector<DbfField> fields_;
  // A name of up to 16 bytes as its length and two words that together hold every byte, so
  // that two names compare in three steps.
  struct NameKey {
    uint64_t length = 0;
    uint64_t words[2] = {0, 0};
    bool operator==(const NameKey&) const = default;
  };
  static NameKey SpellingOf(const char* name, size_t length);  // the bytes as they are
  static NameKey KeyOf(const char* name, size_t length);       // in upper case
  // The field of a name asked for, trimmed, compared with name_keys_ in field order.
  uint8_t LookUpField(std::string_view name) const;
  // FieldName of each field in upper case, made when the fields are read or changed.
  std::vector<NameKey> name_keys_;
  // The answers to the last names asked for, by their exact spelling: screens ask for the same
  // few names on every record. Emptied whenever the fields change.
  struct Remembered {
    NameKey spelling;
    uint8_t field = 0;
  };
  std::array<Remembered, 16> remembered_{};

  // Read-ahead: consecutive records read with one call of the file layer while the table is read
  // record after record; ahead_count_ records of ahead_length_ bytes from record ahead_first_,
  // good while FileChanges() is still ahead_changes_.
  std::vector<uint8_t> ahead_;
  int32_t ahead_first_ = 0;
  int32_t ahead_count_ = 0;
  size_t ahead_length_ = 0;
  uint64_t ahead_changes_ = 0;
  int32_t last_asked_ = 0;  // the record read last, to tell a scan from single reads

  uint8_t field_count_ = 0;
  int32_t current_ = 0;
  std::vector<uint8_t> buffer_;  // one record, deletion flag first
  uint8_t error_code_ = kDbfOk;
  uint8_t terminator_ = 0x0D;
  bool found_ = false;          // result of the last Locate
  bool modified_ = false;       // the buffer holds changes not yet written
  bool wrote_ = false;          // something was written to the file since it was opened
  bool quiet_ = false;          // while opening for TryOpen: no tones
};

struct OpenedTable {
  std::optional<DbfTable> table;  // empty when the file would not open
  uint8_t code = kDbfOk;          // why it would not open
};

}  // namespace storage

