#include "tools/gamedata/csv_reader.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <deque>

namespace gamedata {

namespace {

// A UTF-8 byte-order mark, which spreadsheet programs put in front of the text they save.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {
    if (text_.starts_with(kByteOrderMark)) text_.remove_prefix(kByteOrderMark.size());
  }

  // Gives each record to `visit`; the error, if any, in the result.
  CsvText Read(const CsvVisitor& visit) {
    CsvText result;
    while (pos_ < text_.size()) {
      if (AtLineEnd()) {  // an empty line
        SkipLineEnd();
        continue;
      }
      record_line_ = line_;
      if (!ReadRecord()) {
        result.error = error_;
        result.error_line = error_line_;
        return result;
      }
      visit(record_line_, fields_);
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
  bool ReadRecord() {
    fields_.clear();
    unquoted_.clear();
    if (ReadPlainLine()) return true;
    for (;;) {
      std::string_view field;
      if (!ReadField(field)) return false;
      fields_.push_back(field);
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size()) SkipLineEnd();  // ReadField stops only at a comma, a line end or the end
      return true;
    }
  }

  // Most lines hold no quote and no zero byte: their fields are just the text between commas,
  // found with the library's fast searches. False (nothing read) for any other line.
  bool ReadPlainLine() {
    const char* begin = text_.data() + pos_;
    const size_t rest = text_.size() - pos_;
    const char* newline = static_cast<const char*>(std::memchr(begin, '\n', rest));
    const char* end = newline ? newline : begin + rest;
    const size_t length = static_cast<size_t>(end - begin);
    if (std::memchr(begin, '"', length) || std::memchr(begin, '\0', length)) return false;
    const char* fields_end = newline && end > begin && end[-1] == '\r' ? end - 1 : end;
    for (const char* field = begin;;) {
      const char* comma = static_cast<const char*>(std::memchr(field, ',', static_cast<size_t>(fields_end - field)));
      const char* field_end = comma ? comma : fields_end;
      fields_.emplace_back(field, static_cast<size_t>(field_end - field));
      if (!comma) break;
      field = comma + 1;
    }
    pos_ += newline ? length + 1 : length;
    if (newline) ++line_;
    return true;
  }

  bool ReadField(std::string_view& field) {
    if (pos_ < text_.size() && text_[pos_] == '"') return ReadQuotedField(field);
    // Most fields hold none of the bytes that need a second look: skip to the first that does.
    const size_t start = pos_;
    for (;;) {
      while (pos_ < text_.size() && !kNeedsLook[static_cast<unsigned char>(text_[pos_])]) ++pos_;
      if (pos_ >= text_.size() || text_[pos_] == ',' || AtLineEnd()) break;
      const char c = text_[pos_];
      if (c == '"') return Fail("a quote inside a field that does not begin with one");
      if (c == '\0') return Fail("a zero byte");
      ++pos_;  // a CR that ends no line is an ordinary byte
    }
    field = text_.substr(start, pos_ - start);
    return true;
  }

  // The bytes that end an unquoted field or may be a fault in it.
  static constexpr std::array<bool, 256> kNeedsLook = [] {
    std::array<bool, 256> look{};
    for (const unsigned char c : {',', '\n', '\r', '"', '\0'}) look[c] = true;
    return look;
  }();

  // A quoted field is the text between its quotes, unless it holds a doubled quote: then it is
  // kept with the quote single in a text of its own for the record.
  bool ReadQuotedField(std::string_view& field) {
    const size_t start = ++pos_;  // past the opening quote
    bool doubled = false;
    for (;;) {
      if (pos_ >= text_.size()) return Fail("a quoted field that is never closed");
      const char c = text_[pos_++];
      if (c == '\0') return Fail("a zero byte");
      if (c == '\n') ++line_;
      if (c != '"') continue;
      if (pos_ < text_.size() && text_[pos_] == '"') {
        doubled = true;
        ++pos_;
      } else {
        break;
      }
    }
    field = text_.substr(start, pos_ - 1 - start);
    if (doubled) {
      std::string& kept = unquoted_.emplace_back();
      for (size_t i = 0; i < field.size(); ++i) {
        kept.push_back(field[i]);
        if (field[i] == '"') ++i;  // the second of the pair
      }
      field = kept;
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
  std::vector<std::string_view> fields_;  // the record being read
  std::deque<std::string> unquoted_;      // its fields that held doubled quotes (a deque: no moves)
};

}  // namespace

CsvText VisitCsv(std::string_view text, const CsvVisitor& visit) { return Reader(text).Read(visit); }

CsvText ReadCsv(std::string_view text) {
  std::vector<CsvRecord> records;
  CsvText result = VisitCsv(text, [&](int line, std::span<const std::string_view> fields) {
    records.push_back({line, std::vector<std::string>(fields.begin(), fields.end())});
  });
  if (result.error.empty()) result.records = std::move(records);
  return result;
}

}  // namespace gamedata
