/*
 * Splits main's arguments into the program's own options and operands, and stops at the first
 * help, version or unknown-option argument. arguments_of drops the program's name.
 * scan_command_line then sorts each argument from left to right. answer_without_running is called
 * afterwards to decide whether the program runs at all. refused lets a program turn a command line
 * it has already scanned into a usage error with its own reason, which answer_without_running
 * reports together with the usage.
 */
#include "console/command_line.h"

#include <algorithm>

namespace chow {

namespace {

constexpr int kUsageErrorStatus = 2;

struct Answer {
  std::string_view spelling;
  Request request;
};

// Every spelling of the requests answered without running.
constexpr Answer kAnswers[] = {
    {"-h", Request::kHelp},
    {"--help", Request::kHelp},
    {"-V", Request::kVersion},
    {"--version", Request::kVersion},
};

// A lone "-" has size 1, so it is not an option and goes to the operands, while "--" and "-x" are
// treated as options.
bool is_option(std::string_view argument) { return argument.size() > 1 && argument.front() == '-'; }

std::optional<Request> answer_asked_by(std::string_view argument) {
  for (const Answer& answer : kAnswers) {
    if (answer.spelling == argument) return answer.request;
  }
  return std::nullopt;
}

}  // namespace

bool CommandLine::has(std::string_view option) const {
  return std::find(options.begin(), options.end(), option) != options.end();
}

std::vector<std::string> arguments_of(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int index = 1; index < argc; ++index) arguments.emplace_back(argv[index]);
  return arguments;
}

// For "a -- -h", "a" becomes an operand, "--" ends the options and "-h" becomes an operand, so no
// help is given. For "-h x --bogus", help wins because the loop returns before it reaches
// "--bogus".
CommandLine scan_command_line(const std::vector<std::string>& arguments,
                              const std::vector<std::string_view>& own_options) {
  CommandLine command;
  bool options_ended = false;
  for (const std::string& argument : arguments) {
    if (options_ended || !is_option(argument)) {
      command.operands.push_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (const auto asked = answer_asked_by(argument)) {
      command.request = *asked;
      return command;
    } else if (std::find(own_options.begin(), own_options.end(), argument) != own_options.end()) {
      command.options.push_back(argument);
    } else {
      // The refused command keeps the options and operands collected before the unknown one.
      return refused(std::move(command), "unknown option '" + argument + "'");
    }
  }
  return command;
}

CommandLine refused(CommandLine command, std::string reason) {
  command.request = Request::kUsageError;
  command.error = std::move(reason);
  return command;
}

std::string_view program_version() { return CHOW_VERSION; }

std::optional<int> answer_without_running(const CommandLine& command, const ProgramUsage& program,
                                          std::ostream& out, std::ostream& err) {
  switch (command.request) {
    case Request::kRun:
      return std::nullopt;
    case Request::kHelp:
      out << program.usage;
      return 0;
    case Request::kVersion:
      out << program.name << ' ' << program_version() << '\n';
      return 0;
    case Request::kUsageError:
      err << program.name << ": " << command.error << '\n' << program.usage;
      return kUsageErrorStatus;
  }
  // This is reached only for a Request value outside the four enumerators, since each case
  // returns.
  return std::nullopt;
}

}  // namespace chow
