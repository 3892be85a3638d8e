#pragma once
// What the command lines of both programs share: --help, --version, "--",
// unknown options, and the answers given without running the program.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace chow {

/// What a command line asks for before its program looks at its operands.
enum class Request { kRun, kHelp, kVersion, kUsageError };

struct CommandLine {
  Request request = Request::kRun;
  /// The program's own options that were given, as spelled.
  std::vector<std::string> options;
  /// Everything else, in order: "-" alone and every argument after "--" too.
  std::vector<std::string> operands;
  /// Why the command line is refused, without the program's name:
  /// "unknown option '--x'".
  std::string error;

  bool has(std::string_view option) const;
};

/// The arguments of main behind the program's name.
std::vector<std::string> arguments_of(int argc, const char* const* argv);

/// Reads arguments as most commands do. "-h"/"--help" and "-V"/"--version"
/// ask for their answer, and an argument that begins with "-" and is none of
/// them nor one of `own_options` is an unknown option; the first of these
/// decides, whatever follows it. "--" makes every later argument an operand.
CommandLine scan_command_line(const std::vector<std::string>& arguments,
                              const std::vector<std::string_view>& own_options);

/// `command` turned into a usage error for `reason`.
CommandLine refused(CommandLine command, std::string reason);

/// How a program introduces itself: its command's name and its help text.
struct ProgramUsage {
  std::string_view name;
  std::string_view usage;
};

/// The version of both programs.
std::string_view program_version();

/// Answers what needs no run: the usage for --help on `out`; the name and
/// version for --version on `out`; for a usage error the name, the reason and
/// the usage on `err`. Returns the exit status (0, 0, 2), or nothing when the
/// program is to run.
std::optional<int> answer_without_running(const CommandLine& command, const ProgramUsage& program,
                                          std::ostream& out, std::ostream& err);

}  // namespace chow
