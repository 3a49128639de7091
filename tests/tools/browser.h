// Debian's chromium, headless, on a page of the test's own: found on PATH (or named by
// GVN_CHROMIUM), tried once, then run with a fresh profile and no network chatter.
#pragma once
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace tools_test {

struct Browser {
  std::string binary;   // empty when there is none to use
  std::string why_not;  // then why, for the test's skip message
};
// The browser, tried on a small page in `work`.
Browser FindBrowser(const std::filesystem::path& work);

struct BrowserRun {
  int status = -1;
  std::string out, err;
};
// Opens the page headless with the given further flags, bounded to 90 seconds; its standard
// output and error are kept in `work` under `name`.
BrowserRun RunBrowser(const Browser& browser, const std::filesystem::path& page,
                      const std::vector<std::string>& flags, const std::filesystem::path& work,
                      const std::string& name);

// The lines of the browser's log that a page wrote to its console, blocked loads included.
std::vector<std::string> ConsoleLines(const std::string& log);

// The rows of the DOM's table of that id, each row its cells as (the first group, the second
// group) of `cell`, a pattern of one <td> whose groups take what names the cell and its text.
using DomRow = std::vector<std::pair<std::string, std::string>>;
std::vector<DomRow> TableRows(const std::string& dom, const std::string& id, const std::regex& cell);

}  // namespace tools_test
