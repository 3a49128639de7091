// Season text files read and written line by line, DOS style.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace season {

// Reads a text file line by line: CR LF or LF alone ends a line, a line is cut at 255
// characters, a missing file gives no lines. False when the file cannot be opened.
// With max_lines, reading stops after that many lines, so a file with a long tail costs nothing.
bool ReadTextLines(const std::string& file_name, std::vector<std::string>& lines,
                   size_t max_lines = SIZE_MAX);
// Writes lines to a text file, each ended by CR LF, replacing the file: the lines go into a new
// file beside it ("NAME.new"), which is then renamed over it, so a failure part way leaves the old
// file as it was. False on any failure.
bool WriteTextLines(const std::string& file_name, std::span<const std::string> lines);

}  // namespace season
