/*
 * Finds a chromium binary, proves it on a small page and runs it headless through the shell,
 * handing back the exit status and both output streams. FindBrowser makes its probe through
 * RunBrowser, so a browser that passes has already worked with the command line the tests use. An
 * empty binary marks that there is none to run, so callers look at that before calling RunBrowser.
 * ConsoleLines and TableRows work on text alone, picking lines from a log and cells from a dumped
 * DOM.
 */
#include "tests/tools/browser.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "tests/support/files.h"
#include "tests/support/run_command.h"

namespace tools_test {
namespace {

namespace fs = std::filesystem;

// Makes one shell word of the text. Nothing can be escaped inside single quotes, so a quote in the
// text closes them, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const fs::path candidate = fs::path(dir) / name;
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

}  // namespace

BrowserRun RunBrowser(const Browser& browser, const fs::path& page, const std::vector<std::string>& flags,
                      const fs::path& work, const std::string& name) {
  const fs::path profile = work / (name + ".profile");
  fs::remove_all(profile);
  fs::create_directories(profile);
  // The machine has no network: without these flags the browser keeps trying to reach one.
  std::string command = "timeout 90 " + Quoted(browser.binary) +
                        " --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking"
                        " --disable-component-update --disable-sync --hide-scrollbars --user-data-dir=" +
                        Quoted(profile.string());
  // Chromium will not start as root with its sandbox; a user's run keeps it.
  if (geteuid() == 0) command += " --no-sandbox";
  for (const std::string& flag : flags) command += " " + Quoted(flag);
  const fs::path out = work / (name + ".out"), err = work / (name + ".err");
  command += " " + Quoted("file://" + fs::absolute(page).string()) + " >" + Quoted(out.string()) + " 2>" +
             Quoted(err.string()) + " </dev/null";
  BrowserRun run;
  run.status = gvn_test::RunCommand(command).status;
  run.out = gvn_test::ReadFile(out);
  run.err = gvn_test::ReadFile(err);
  fs::remove_all(profile);
  return run;
}

Browser FindBrowser(const fs::path& work) {
  Browser browser;
  const char* named = std::getenv("GVN_CHROMIUM");
  // A variable that is set but empty counts as unset. A named binary is not looked up here; the
  // probe below decides whether it runs.
  browser.binary = named && *named ? named : OnPath("chromium");
  if (browser.binary.empty()) browser.binary = OnPath("chromium-browser");
  if (browser.binary.empty()) {
    browser.why_not = "chromium is not installed (scripts/deps installs it) and GVN_CHROMIUM names none";
    return browser;
  }
  const fs::path probe = work / "probe.html";
  gvn_test::WriteFile(probe, "<!DOCTYPE html><html><body><p id=\"probe\">ready</p></body></html>\n");
  const BrowserRun run = RunBrowser(browser, probe, {"--dump-dom"}, work, "probe");
  if (run.status != 0 || run.out.find("<p id=\"probe\">ready</p>") == std::string::npos) {
    // Only the last 600 bytes of the error output are kept: of 1000 bytes, those from offset 400.
    browser.why_not = browser.binary + " did not start (status " + std::to_string(run.status) + "): " +
                      run.err.substr(run.err.size() > 600 ? run.err.size() - 600 : 0);
    // Cleared only after the message has used the name, since an empty binary is what tells
    // callers to skip.
    browser.binary.clear();
  }
  return browser;
}

std::vector<std::string> ConsoleLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.find(":CONSOLE") != std::string::npos) lines.push_back(line);
  return lines;
}

std::vector<DomRow> TableRows(const std::string& dom, const std::string& id, const std::regex& cell) {
  std::vector<DomRow> rows;
  const size_t start = dom.find("<table id=\"" + id + "\"");
  if (start == std::string::npos) return rows;
  // Starting at the body leaves the rows of a table head out.
  const size_t body = dom.find("<tbody>", start), end = dom.find("</table>", start);
  const std::string table = dom.substr(body, end - body);
  const std::regex row("<tr[^>]*>(.*?)</tr>");
  for (auto r = std::sregex_iterator(table.begin(), table.end(), row); r != std::sregex_iterator(); ++r) {
    // The iterator below points into this string, so it needs a named copy that outlives the loop.
    const std::string cells = (*r)[1];
    DomRow found;
    for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell); c != std::sregex_iterator(); ++c)
      found.push_back({(*c)[1], (*c)[2]});
    rows.push_back(found);
  }
  return rows;
}

}  // namespace tools_test
