/*
 * Turns comma-separated text into records in one pass over its characters. ParseCsv splits the
 * text into rows, CsvRecords keys each later row by the names in the first, and ReadCsvFile does
 * the same for a file.
 */
#include "tests/support/csv_reader.h"

#include <fstream>

#include "tests/support/files.h"

namespace gvn_test {

std::vector<std::vector<std::string>> ParseCsv(std::string_view text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  bool field_begun = false;   // something of this field has been read, its opening quote included
  bool record_begun = false;  // something of this record has been read
  auto end_field = [&] {
    record.push_back(field);
    field.clear();
    field_begun = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        // The first quote of a pair adds one quote and skips the second.
        field += '"';
        ++i;
      } else {
        // field_begun stays true, so text after the closing quote joins the field: "ab"c gives
        // abc.
        quoted = false;
      }
      continue;
    }
    const bool crlf = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    if (c == '\n' || crlf) {
      if (crlf) ++i;
      // A line holding only "" has begun a record; an empty line has not.
      if (record_begun) {
        end_field();
        records.push_back(std::move(record));
        // A moved-from vector has no promised content, so it is cleared before reuse.
        record.clear();
      }
      record_begun = false;
      continue;
    }
    record_begun = true;
    if (c == ',') {
      end_field();
    } else if (c == '"' && !field_begun) {
      quoted = field_begun = true;
    } else {
      field += c;
      field_begun = true;
    }
  }
  if (record_begun) {
    end_field();
    records.push_back(std::move(record));
  }
  return records;
}

std::vector<CsvRecord> CsvRecords(std::string_view text) {
  const std::vector<std::vector<std::string>> rows = ParseCsv(text);
  std::vector<CsvRecord> records;
  if (rows.empty()) return records;
  const std::vector<std::string>& header = rows.front();
  for (size_t r = 1; r < rows.size(); ++r) {
    CsvRecord record;
    for (size_t f = 0; f < header.size(); ++f) record[header[f]] = f < rows[r].size() ? rows[r][f] : "";
    records.push_back(std::move(record));
  }
  return records;
}

std::optional<std::vector<CsvRecord>> ReadCsvFile(const std::string& path) {
  // ReadFile gives empty text for an unreadable file, which would pass for an empty one.
  if (!std::ifstream(path, std::ios::binary)) return std::nullopt;
  return CsvRecords(ReadFile(path));
}

}  // namespace gvn_test
