#include "bonus/search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "bonus/matchups.h"
#include "ui/screen_kit.h"
#include "bonus/search_table.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/program_end.h"
#include "storage/dbf_table.h"
#include "ui/toolkit.h"

namespace bonus {

namespace {

constexpr std::size_t kMaxLineLength = 255;

[[noreturn]] void WorkFileFailed(const char* operation) {
  std::cerr << "bonus: cannot " << operation << ' ' << kWorkFile << ": " << std::strerror(errno) << std::endl;
  throw platform::ProgramEnd{kWorkFileFailedStatus};
}

// The work file is opened for each step and closed again, so that it is whole on disk between
// them; never through a link, so a link planted under its name cannot send the games elsewhere.
std::FILE* OpenWorkFile(int flags, const char* mode, const char* operation) {
  const int descriptor = open(platform::ResolveExistingName(kWorkFile).c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
  std::FILE* file = descriptor >= 0 ? fdopen(descriptor, mode) : nullptr;
  if (file == nullptr) {
    const int error = errno;
    if (descriptor >= 0) close(descriptor);
    errno = error;
    WorkFileFailed(operation);
  }
  return file;
}

void CloseWorkFile(std::FILE* file, const char* operation) {
  if (std::fclose(file) != 0) WorkFileFailed(operation);
}

[[noreturn]] void TableLacksField(const char* name) {
  std::cerr << "bonus: " << kSearchTable << " has no field " << storage::UpperCase(name) << std::endl;
  throw platform::ProgramEnd{0};
}

// A table that fails while it is read (one cut short, say) ends the program as one that cannot
// be opened does, with its code on standard output, rather than listing only part of the games.
[[noreturn]] void TableFailed(uint8_t code, int32_t record) {
  std::cout << static_cast<int>(code) << std::endl;
  std::cerr << "bonus: " << kSearchTable << " cannot be read from record " << record << " on" << std::endl;
  throw platform::ProgramEnd{0};
}

}  // namespace

WorkFile::WorkFile() {
  // An old work file (a search the program did not finish) is removed; anything else of that
  // name, a link above all, is left alone and the search refused.
  const std::string name = platform::NameForNewFile(kWorkFile);
  struct stat info {};
  if (lstat(name.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode)) {
      std::cerr << "bonus: " << kWorkFile << " is a link; it is left alone and no search is made" << std::endl;
      throw platform::ProgramEnd{kWorkFileFailedStatus};
    }
    if (!S_ISREG(info.st_mode)) {
      errno = S_ISDIR(info.st_mode) ? EISDIR : EEXIST;
      WorkFileFailed("create");
    }
    if (unlink(name.c_str()) != 0) WorkFileFailed("replace");
  }
  const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) WorkFileFailed("create");
  if (close(descriptor) != 0) WorkFileFailed("create");
}

WorkFile::~WorkFile() {
  if (!erased_) std::remove(platform::ResolveExistingName(kWorkFile).c_str());
}

void WorkFile::Append(const std::string& line) {
  std::FILE* file = OpenWorkFile(O_WRONLY | O_APPEND, "ab", "append to");
  const std::string text = line + "\r\n";
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (!written) {
    const int error = errno;  // the report names the write's error, not the close's
    std::fclose(file);
    errno = error;
    WorkFileFailed("append to");
  }
  CloseWorkFile(file, "append to");
}

std::vector<std::string> WorkFile::ReadLines() {
  std::FILE* file = OpenWorkFile(O_RDONLY, "rb", "read");
  std::vector<std::string> lines;
  std::string line;
  auto end_line = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
    lines.push_back(line);
    line.clear();
  };
  for (int c; (c = std::fgetc(file)) != EOF;) {
    if (c == '\n') {
      end_line();
    } else if (line.size() <= kMaxLineLength) {  // room for a CR that the LF may follow
      line.push_back(static_cast<char>(c));
    }
  }
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  errno = error;
  if (failed) WorkFileFailed("read");
  if (!line.empty()) end_line();
  return lines;
}

void WorkFile::Erase() {
  if (std::remove(platform::ResolveExistingName(kWorkFile).c_str()) != 0) WorkFileFailed("erase");
  erased_ = true;
}

void FindMeetings(const std::string& home_code, const std::string& visitor_code, WorkFile& work) {
  gfx::cleardevice();
  ui::SetTextStyle(ui::TextStyle::Screen);
  std::string year_announced;
  storage::DbfTable table = storage::Open(kSearchTable);
  // Each field's number, looked up once for the whole scan.
  std::array<int, kSearchFields.size()> numbers{};
  for (std::size_t f = 0; f < numbers.size(); ++f) {
    numbers[f] = table.FieldIndex(kSearchFields[f].name);
    if (numbers[f] == 0) TableLacksField(kSearchFields[f].name);
  }
  const int32_t count = table.RecordCount();
  for (int32_t i = 1; i <= count; ++i) {
    table.GoToRecord(i);
    if (const uint8_t code = table.TakeError(); code != storage::kDbfOk) TableFailed(code, i);
    const std::string year = table.GetField(numbers[kYearField]);
    if (year != year_announced) {
      year_announced = year;
      ui::DrawButton(0, 0, 639, 24, 0, 0);
      ui::WriteText(gfx::YELLOW, 0, 0, "Processing year #: " + year);
    }
    if (table.GetField(numbers[kHomeField]) == home_code && table.GetField(numbers[kVisitorField]) == visitor_code) {
      std::array<std::string, kSearchFields.size()> texts;
      for (std::size_t f = 0; f < texts.size(); ++f) texts[f] = table.GetField(numbers[f]);
      work.Append(WorkLine(texts));
    }
  }
  table.Close();
}

}  // namespace bonus
