// A small reader of comma-separated files as RFC 4180 writes them: fields may be quoted, a quoted
// field may hold commas, line breaks and doubled quotes; lines end in LF or CR LF.
#pragma once
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace hcptest {

// Reads one record; false at the end of the input.
inline bool ReadCsvRecord(std::istream& in, std::vector<std::string>& fields) {
  fields.clear();
  if (in.peek() == std::char_traits<char>::eof()) return false;
  std::string field;
  bool quoted = false;
  for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
    if (quoted) {
      if (c != '"') {
        field += static_cast<char>(c);
      } else if (in.peek() == '"') {
        field += static_cast<char>(in.get());
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else if (c == '\n') {
      break;
    } else if (c != '\r' || in.peek() != '\n') {
      field += static_cast<char>(c);
    }
  }
  fields.push_back(field);
  return true;
}

// Every record after the header line, each as column name to field text.
inline std::vector<std::map<std::string, std::string>> ReadCsv(std::istream& in) {
  std::vector<std::string> header, fields;
  std::vector<std::map<std::string, std::string>> rows;
  if (!ReadCsvRecord(in, header)) return rows;
  while (ReadCsvRecord(in, fields)) {
    std::map<std::string, std::string> row;
    for (size_t i = 0; i < header.size() && i < fields.size(); ++i) row[header[i]] = fields[i];
    rows.push_back(row);
  }
  return rows;
}

}  // namespace hcptest
