// Season text files read and written line by line, DOS style.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace season {

// Splits text into lines, a piece at a time, so that a file is read only as far as its lines
// are needed: CR LF or LF alone ends a line, a CR not followed by LF belongs to the line, a line
// is cut at 255 characters, and a last line without an ending counts unless it is a lone Ctrl-Z
// (DOS editors often leave one at the end). How the text is cut into pieces does not matter.
class TextLineSplitter {
 public:
  // Lines are appended to `lines`; none past max_lines, each cut at max_length characters.
  TextLineSplitter(std::vector<std::string>& lines, size_t max_lines, size_t max_length = kMaxLineLength);
  static constexpr size_t kMaxLineLength = 255;
  // Takes the next piece of the text; false once max_lines lines are complete.
  bool Feed(std::string_view piece);
  // The end of the text: the last line, when it has no ending.
  void Finish();

 private:
  std::vector<std::string>& lines_;
  size_t max_lines_;
  size_t max_length_;
  std::string line_;
  bool pending_ = false;   // a line has started (text or a CR seen since the last line ended)
  bool after_cr_ = false;  // the last byte taken was a CR
};

// The lines of a whole text, as ReadTextLines reads them from a file.
std::vector<std::string> SplitTextLines(std::string_view text, size_t max_lines = SIZE_MAX,
                                        size_t max_length = TextLineSplitter::kMaxLineLength);

// Reads a text file line by line as TextLineSplitter splits it; a missing file gives no lines.
// False when the file cannot be opened. With max_lines, reading stops after that many lines, so
// a file with a long tail costs nothing.
bool ReadTextLines(const std::string& file_name, std::vector<std::string>& lines,
                   size_t max_lines = SIZE_MAX, size_t max_length = TextLineSplitter::kMaxLineLength);
// Writes lines to a text file, each ended by CR LF, replacing the file: the lines go into a new
// file beside it ("NAME.new"), which is then renamed over it, so a failure part way (a short
// write, a full disk, a failed close or rename) leaves the old file as it was and no new file
// behind. False on any failure. Goes through the storage file layer, so faults can be injected.
bool WriteTextLines(const std::string& file_name, std::span<const std::string> lines);

}  // namespace season
