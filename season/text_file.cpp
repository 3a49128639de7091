#include "season/text_file.h"

#include <cstdio>

#include "platform/files.h"

namespace season {
namespace {

constexpr size_t kMaxTextLength = 255;

// Opens a season text file for reading. DOS names are case-insensitive: an existing file is
// found whatever the case of its name.
std::FILE* OpenForReading(const std::string& file_name) {
  if (file_name.empty()) return nullptr;
  return std::fopen(platform::ResolveExistingName(file_name).c_str(), "rb");
}

}  // namespace

bool ReadTextLines(const std::string& file_name, std::vector<std::string>& lines,
                   size_t max_lines) {
  lines.clear();
  std::FILE* file = OpenForReading(file_name);
  if (file == nullptr) return false;
  std::string line;
  bool pending = false;  // a line has started (text or an ending seen since the last push)
  bool after_cr = false;
  int c;
  while (lines.size() < max_lines && (c = std::fgetc(file)) != EOF) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
      pending = false;
      after_cr = false;
      continue;
    }
    if (after_cr) {
      // A CR not followed by LF belongs to the line.
      if (line.size() < kMaxTextLength) line += '\r';
      after_cr = false;
    }
    if (c == '\r') {
      after_cr = true;
    } else if (line.size() < kMaxTextLength) {
      line += static_cast<char>(c);
    }
    pending = true;
  }
  if (after_cr && line.size() < kMaxTextLength) line += '\r';
  // A last line without an ending still counts; DOS editors often leave a Ctrl-Z at the end.
  if (pending && lines.size() < max_lines && !(line.size() == 1 && line[0] == '\x1a'))
    lines.push_back(line);
  std::fclose(file);
  return true;
}

bool WriteTextLines(const std::string& file_name, std::span<const std::string> lines) {
  if (file_name.empty()) return false;
  // Replacing keeps the existing file's name, whatever its case.
  const std::string target = platform::NameForNewFile(file_name);
  const std::string written = target + ".new";
  std::FILE* file = std::fopen(written.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = true;
  for (const std::string& line : lines) {
    ok = ok && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    ok = ok && std::fwrite("\r\n", 1, 2, file) == 2;
  }
  ok = (std::fclose(file) == 0) && ok;
  ok = ok && std::rename(written.c_str(), target.c_str()) == 0;
  if (!ok) std::remove(written.c_str());
  return ok;
}

}  // namespace season
