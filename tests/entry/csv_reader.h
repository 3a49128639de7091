// A reader of comma-separated text: quoted fields may hold commas, line ends and doubled quotes.
#pragma once
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace entry_test {

using CsvRow = std::map<std::string, std::string>;  // by header name

// Splits the whole text into rows of fields.
inline std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, field_started = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') field += c;
      else if (i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
      else quoted = false;
      continue;
    }
    if (c == '"' && field.empty()) {
      quoted = field_started = true;
    } else if (c == ',') {
      row.push_back(field);
      field.clear();
      field_started = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (field_started || !field.empty() || !row.empty()) {
        row.push_back(field);
        rows.push_back(row);
      }
      row.clear();
      field.clear();
      field_started = false;
    } else {
      field += c;
      field_started = true;
    }
  }
  if (field_started || !field.empty() || !row.empty()) {
    row.push_back(field);
    rows.push_back(row);
  }
  return rows;
}

// The rows of a file with a header line, each as a map from the header's names.
inline std::vector<CsvRow> ReadCsvFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const auto rows = ParseCsv(text.str());
  std::vector<CsvRow> records;
  if (rows.empty()) return records;
  for (size_t r = 1; r < rows.size(); ++r) {
    CsvRow record;
    for (size_t f = 0; f < rows[0].size(); ++f) record[rows[0][f]] = f < rows[r].size() ? rows[r][f] : "";
    records.push_back(record);
  }
  return records;
}

}  // namespace entry_test
