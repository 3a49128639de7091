// Programs run from a test through the shell.
#pragma once
#include <string>

namespace gvn_test {

struct CommandResult {
  int status = -1;  // the exit status; -1 when the command did not exit by itself
  std::string out;  // what it printed on standard output
};

// Runs a command line through /bin/sh and waits for it to end.
CommandResult RunCommand(const std::string& command);

}  // namespace gvn_test
