#include "chow43/arguments.h"

namespace chow {

namespace {

constexpr std::string_view kUsage =
    "Usage: chow43 [FILE]\n"
    "       chow43 --check FILE...\n"
    "Splits a text file of recipes by format into files in the current folder\n"
    "and converts them into Larderly export records, on an 80x25 screen.\n"
    "Without FILE it lists the folder and asks for the input file.\n"
    "\n"
    "  --check        list every recipe of the FILEs that would stop a run,\n"
    "                 without writing any file\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "Exit status: 0 after a normal end or an error screen, 255 after a fatal\n"
    "error, 2 for a wrong command line; with --check, 0 without problems,\n"
    "1 with any, 2 when a file cannot be read. See chow43(1).\n";

}  // namespace

const ProgramUsage kChow43Usage{"chow43", kUsage};

CommandLine parse_chow43_arguments(const std::vector<std::string>& arguments) {
  CommandLine command = scan_command_line(arguments, {kCheckOption});
  if (command.request != Request::kRun) return command;
  if (command.has(kCheckOption)) {
    if (command.operands.empty()) return refused(std::move(command), "--check needs a file to check");
  } else if (command.operands.size() > 1) {
    std::string reason = "unexpected argument '" + command.operands[1] + "'";
    return refused(std::move(command), std::move(reason));
  }
  return command;
}

}  // namespace chow
