/*
 * Reads and writes whole text files as lists of lines. Text from memory and from a file goes
 * through the same TextLineSplitter, which carries an unfinished line from one Feed to the next,
 * so Finish must follow the last piece. Writing joins the lines in memory first and hands them
 * over as one block.
 */
#include "season/text_file.h"

#include <array>
#include <cstdio>

#include "platform/files.h"
#include "storage/file_layer.h"

namespace season {
namespace {

constexpr char kCtrlZ = '\x1a';

// Opens a season text file for reading. DOS names are case-insensitive: an existing file is
// found whatever the case of its name.
std::FILE* OpenForReading(const std::string& file_name) {
  if (file_name.empty()) return nullptr;
  // Binary mode matters where text mode would translate CR LF or stop at Ctrl-Z: the splitter has
  // to see both.
  return std::fopen(platform::ResolveExistingName(file_name).c_str(), "rb");
}

}  // namespace

TextLineSplitter::TextLineSplitter(std::vector<std::string>& lines, size_t max_lines, size_t max_length)
    : lines_(lines), max_lines_(max_lines), max_length_(max_length) {}

bool TextLineSplitter::Feed(std::string_view piece) {
  for (const char c : piece) {
    if (lines_.size() >= max_lines_) return false;
    if (c == '\n') {
      lines_.push_back(line_);
      line_.clear();
      pending_ = false;
      after_cr_ = false;
      continue;
    }
    // A CR is held back until the next byte shows what it is. "a\r\n" gives "a", "a\rb" keeps its
    // CR, and "a\r\r\n" keeps one of the two.
    if (after_cr_) {
      if (line_.size() < max_length_) line_ += '\r';
      after_cr_ = false;
    }
    if (c == '\r') {
      after_cr_ = true;
    } else if (line_.size() < max_length_) {
      line_ += c;
    }
    pending_ = true;
  }
  // Reports the limit as soon as the last wanted line ends, so the caller need not read another
  // piece to find out.
  return lines_.size() < max_lines_;
}

void TextLineSplitter::Finish() {
  if (after_cr_ && line_.size() < max_length_) line_ += '\r';
  after_cr_ = false;
  // An ending just before the end of the text leaves pending_ false, so no empty line is added
  // after it.
  if (pending_ && lines_.size() < max_lines_ && line_ != std::string_view(&kCtrlZ, 1)) {
    lines_.push_back(line_);
  }
  line_.clear();
  pending_ = false;
}

std::vector<std::string> SplitTextLines(std::string_view text, size_t max_lines, size_t max_length) {
  std::vector<std::string> lines;
  TextLineSplitter splitter(lines, max_lines, max_length);
  splitter.Feed(text);
  splitter.Finish();
  return lines;
}

bool ReadTextLines(const std::string& file_name, std::vector<std::string>& lines,
                   size_t max_lines, size_t max_length) {
  lines.clear();
  std::FILE* file = OpenForReading(file_name);
  if (file == nullptr) return false;
  TextLineSplitter splitter(lines, max_lines, max_length);
  std::array<char, 4096> piece;
  for (;;) {
    const size_t got = std::fread(piece.data(), 1, piece.size(), file);
    if (got == 0 || !splitter.Feed(std::string_view(piece.data(), got))) break;
  }
  // Harmless after an early stop: the line limit is already reached, so nothing more is added.
  splitter.Finish();
  std::fclose(file);
  return true;
}

bool WriteTextLines(const std::string& file_name, std::span<const std::string> lines) {
  if (file_name.empty()) return false;
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  return static_cast<bool>(storage::ReplaceFile(platform::NameForNewFile(file_name), std::span(bytes, text.size())));
}

}  // namespace season
