// What the tools' command lines share, on CLI11: --help (the usage and the options) and
// --version (the tool's name and the project's version) answered on standard output with status
// 0, "--opt value" and "--opt=value" alike, and one style for a wrong command line: "TOOL: what
// is wrong", the usage and where to find more, on standard error, with status 2.
//
// A tool adds each option to app() in one line and calls Parse; checks that need several options
// at once report through Wrong, in the same style.
#pragma once
#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tools {

inline constexpr int kWrongCommandLine = 2;

// The project's version, one number for every tool.
std::string_view ProjectVersion();

class CommandLine {
 public:
  // `usage` holds the tool's usage lines ("usage: TOOL ..."), shown by --help and after a wrong
  // command line.
  CommandLine(std::string tool, const std::string& description, std::string usage);

  CLI::App& app() { return app_; }

  // Nothing when the tool goes on; the status to end with when the arguments asked for the help
  // or the version (0), or are wrong (2, said on standard error).
  std::optional<int> Parse(int argc, char** argv);
  // A wrong command line found after Parse, said in the same style; returns 2.
  int Wrong(std::string_view problem) const;

  // An option holding a whole number of low..high. It is read with the number grammar of the
  // season files, since CLI11's own conversion takes "010" as octal and "0x10" as hexadecimal.
  template <typename Number>
  CLI::Option* AddWholeNumber(const std::string& name, Number& value, long long low, long long high,
                              const std::string& help) {
    const auto read = [&value, name, low, high](const std::string& text) {
      value = static_cast<Number>(WholeNumber(name, text, low, high));
    };
    return app_.add_option_function<std::string>(name, read, help);
  }

 private:
  // The text as a whole number of low..high, or CLI::ValidationError naming the option.
  static long long WholeNumber(const std::string& name, const std::string& text, long long low, long long high);

  std::string tool_, usage_;
  CLI::App app_;
};

}  // namespace tools
