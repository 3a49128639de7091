/*
 * Wraps a CLI11 parser so that wrong input ends the same way in each tool. The constructor sets
 * the version flag, help layout and repeat rule before options are added. Parse turns CLI11's
 * exceptions into a status, including those WholeNumber throws from option callbacks.
 */
#include "tools/common/command_line.h"

#include <iostream>
#include <memory>
#include <vector>

#include "storage/decimal.h"

namespace tools {
namespace {

// CLI11's help opening with the tool's own usage lines, in place of the one CLI11 makes up, and
// then the description.
class UsageFormatter : public CLI::Formatter {
 public:
  explicit UsageFormatter(std::string usage) : usage_(std::move(usage)) {}
  // Empty because make_usage already prints the description, which would otherwise appear twice.
  std::string make_description(const CLI::App*) const override { return {}; }
  std::string make_usage(const CLI::App* app, std::string) const override {
    return usage_ + "\n\n" + app->get_description() + "\n";
  }

 private:
  std::string usage_;
};

}  // namespace

std::string_view ProjectVersion() { return GVN_VERSION; }

// app_ is declared after tool_ and reads the member, since the parameter has been moved from by
// then.
CommandLine::CommandLine(std::string tool, const std::string& description, std::string usage)
    : tool_(std::move(tool)), usage_(std::move(usage)), app_(description, tool_) {
  app_.set_version_flag("--version", tool_ + " " + std::string(ProjectVersion()), "Print the version and exit");
  app_.formatter(std::make_shared<UsageFormatter>(usage_));
  // An option given twice means its last value, as the tools have always taken it.
  app_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// An option copies the defaults when it is added, so positionals carry TakeLast until they are set
// to Throw here, before parsing.
std::optional<int> CommandLine::Parse(int argc, char** argv) {
  // Positionals are never dropped: one too many is a wrong command line.
  for (CLI::Option* positional : app_.get_options([](const CLI::Option* option) { return option->get_positional(); }))
    positional->multi_option_policy(CLI::MultiOptionPolicy::Throw);
  try {
    app_.parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::ExtrasError&) {
    // ExtrasError is itself a ParseError, so its handler must come first for the leftovers to be
    // listed.
    const std::vector<std::string> extras = app_.remaining();
    std::string unexpected = extras.size() == 1 ? "unexpected argument" : "unexpected arguments";
    for (const std::string& argument : extras) unexpected += " " + argument;
    return Wrong(unexpected);
  } catch (const CLI::ParseError& answered_or_wrong) {
    // CLI11 throws for --help and --version too, with exit code 0; exit prints the text and
    // returns that 0.
    if (answered_or_wrong.get_exit_code() == 0) return app_.exit(answered_or_wrong, std::cout, std::cerr);
    return Wrong(answered_or_wrong.what());
  }
}

int CommandLine::Wrong(std::string_view problem) const {
  std::cerr << tool_ << ": " << problem << "\n" << usage_ << "\n" << tool_ << " --help lists the options\n";
  return kWrongCommandLine;
}

long long CommandLine::WholeNumber(const std::string& name, const std::string& text, long long low, long long high) {
  const std::optional<double> number = storage::ReadNumber(text, storage::NumberForm::WholeNumber);
  // The range is checked before the cast: with low 1 and high 30, "31" throws, and Parse answers
  // with status 2.
  if (!number || *number < static_cast<double>(low) || *number > static_cast<double>(high)) {
    throw CLI::ValidationError(name + " wants a whole number from " + std::to_string(low) + " to " +
                               std::to_string(high) + ", not \"" + text + "\"");
  }
  return static_cast<long long>(*number);
}

}  // namespace tools
