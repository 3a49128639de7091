// The search: every game of search.dbf with the chosen home and visiting team, collected in the
// work file search.tmp, which exists only while a search runs.
#pragma once
#include <string>
#include <vector>

namespace bonus {

// A failure of the work file ends the program with this status, after a line on standard error
// naming the operation and the system's error.
inline constexpr int kWorkFileFailedStatus = 2;

// search.tmp for one search: created empty (replacing an old one), appended to a line at a time,
// read back, erased. A search that does not reach Erase (the program ends or the window is
// closed on the way) still leaves no work file behind.
class WorkFile {
 public:
  WorkFile();
  ~WorkFile();
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  void Append(const std::string& line);
  std::vector<std::string> ReadLines();
  void Erase();

 private:
  bool erased_ = false;
};

// Clears the screen and reads search.dbf record by record, writing "Processing year #: " and the
// year at the top whenever the year changes, and appends the line of every game whose home and
// visitor fields are exactly the two code texts. A missing or damaged table ends the program
// through Open; a table without one of the search fields, or one that fails while it is read,
// ends it the same way, with a line on standard error naming the field or the record.
void FindMeetings(const std::string& home_code, const std::string& visitor_code, WorkFile& work);

}  // namespace bonus
