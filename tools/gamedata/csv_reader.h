// A strict reader of comma-separated text: a field may be quoted, and a quoted field may hold
// commas, line ends and doubled quotes; records end in LF or CR LF. Anything else is refused
// with the line it is on, so that a damaged file is never half read.
#pragma once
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

}  // namespace gamedata
