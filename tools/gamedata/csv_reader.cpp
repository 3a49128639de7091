#include "tools/gamedata/csv_reader.h"

#include <cstddef>

namespace gamedata {

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  CsvText Read() {
    CsvText result;
    while (pos_ < text_.size()) {
      if (AtLineEnd()) {  // an empty line
        SkipLineEnd();
        continue;
      }
      CsvRecord record;
      record.line = record_line_ = line_;
      if (!ReadRecord(record.fields)) {
        result.records.clear();
        result.error = error_;
        result.error_line = error_line_;
        return result;
      }
      result.records.push_back(std::move(record));
    }
    return result;
  }

 private:
  bool AtLineEnd() const {
    return text_[pos_] == '\n' || (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n');
  }
  void SkipLineEnd() {
    if (text_[pos_] == '\r') ++pos_;
    ++pos_;
    ++line_;
  }
  // A fault is reported on the line its record starts on.
  bool Fail(const std::string& what) {
    error_ = what;
    error_line_ = record_line_;
    return false;
  }

  // Reads fields up to the end of the record and past its line end.
  bool ReadRecord(std::vector<std::string>& fields) {
    for (;;) {
      std::string field;
      if (!ReadField(field)) return false;
      fields.push_back(std::move(field));
      if (pos_ >= text_.size()) return true;
      if (text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      SkipLineEnd();  // ReadField stops only at a comma, a line end or the end
      return true;
    }
  }

  bool ReadField(std::string& field) {
    if (pos_ < text_.size() && text_[pos_] == '"') return ReadQuotedField(field);
    while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd()) {
      const char c = text_[pos_];
      if (c == '"') return Fail("a quote inside a field that does not begin with one");
      if (c == '\0') return Fail("a zero byte");
      field.push_back(c);
      ++pos_;
    }
    return true;
  }

  bool ReadQuotedField(std::string& field) {
    ++pos_;  // the opening quote
    for (;;) {
      if (pos_ >= text_.size()) return Fail("a quoted field that is never closed");
      const char c = text_[pos_++];
      if (c == '\0') return Fail("a zero byte");
      if (c == '\n') ++line_;
      if (c != '"') {
        field.push_back(c);
      } else if (pos_ < text_.size() && text_[pos_] == '"') {
        field.push_back('"');
        ++pos_;
      } else {
        break;
      }
    }
    if (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd()) {
      return Fail("text after the closing quote of a field");
    }
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int record_line_ = 1;
  std::string error_;
  int error_line_ = 0;
};

}  // namespace

CsvText ReadCsv(std::string_view text) { return Reader(text).Read(); }

}  // namespace gamedata
