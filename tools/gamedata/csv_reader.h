// A strict reader of comma-separated text: a field may be quoted, and a quoted field may hold
// commas, line ends and doubled quotes; records end in LF or CR LF. Anything else is refused
// with the line it is on, so that a damaged file is never half read. A UTF-8 byte-order mark in
// front of the first line is passed over.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gamedata {

struct CsvRecord {
  int line = 0;  // the file line the record starts on, counted from 1
  std::vector<std::string> fields;
};

struct CsvText {
  std::vector<CsvRecord> records;  // the header line included; empty lines are passed over
  std::string error;               // empty, or what is wrong and on which line
  int error_line = 0;
};

// Refused: a quote inside an unquoted field, anything but a comma or the line end after a
// closing quote, a quote left open at the end of the text, a zero byte.
CsvText ReadCsv(std::string_view text);

// The same reading, a record at a time: `visit` is given each record's first line and fields as
// it is read, up to a refused one (then the error is set; `records` stays empty). The fields
// view the text itself, or a text of the reader's for a field that held a doubled quote; they
// are valid during the call only, so a file is read without a copy of every field.
using CsvVisitor = std::function<void(int line, std::span<const std::string_view> fields)>;
CsvText VisitCsv(std::string_view text, const CsvVisitor& visit);

}  // namespace gamedata
