// A small reader of comma-separated text as RFC 4180 writes it: a field may be quoted, and a
// quoted field may hold commas, line ends and doubled quotes; records end in LF or CR LF.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gvn_test {

using CsvRecord = std::map<std::string, std::string>;  // column name to field text

// Every record of the text as its fields. Empty lines are passed over; a quote opens a quoted
// field only as the field's first character, elsewhere it is an ordinary character; a lone CR
// is an ordinary character; a quote left open runs to the end of the text.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text);

// Every record after the header line, by the header's names. Fields past the header's are
// dropped; a record short of fields holds empty texts for the rest.
std::vector<CsvRecord> CsvRecords(std::string_view text);

// CsvRecords of a whole file; nothing when the file cannot be read.
std::optional<std::vector<CsvRecord>> ReadCsvFile(const std::string& path);

}  // namespace gvn_test
