// A tool's look at a table before it reads or writes it through the season layer: the table is
// opened with storage::TryOpen, which neither prints, sounds nor ends the program, so a damaged
// file becomes a line on the tool's standard error instead of the screens' code line on its
// standard output (where gvn-report's page goes).
#pragma once
#include <string>

namespace tools {

// Why the table of that name would not open, in words and with the engine's code, for a tool's
// error line: "schedule.dbf cannot be read as a table: its header is damaged (code 1)". Empty
// when it opens; it is closed again before this returns.
std::string UnreadableTable(const std::string& name);

}  // namespace tools
