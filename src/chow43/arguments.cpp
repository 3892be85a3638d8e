/*
 * Holds chow43's help text and checks its command line. The shared scanner parses the arguments
 * with the three options known. Only a run request is checked further: --check refuses
 * --keep-going in either spelling and needs at least one file operand. keeps_going accepts either
 * the long or the short form.
 */
#include "chow43/arguments.h"

namespace chow {

namespace {

constexpr std::string_view kUsage =
    "Usage: chow43 [--keep-going] [FILE...]\n"
    "       chow43 --check FILE...\n"
    "Splits text files of recipes by format into files in the current folder\n"
    "and converts them into Larderly export records, on an 80x25 screen.\n"
    "Several FILEs are read one after the other as one run. Without FILE it\n"
    "lists the folder and asks for the input file.\n"
    "\n"
    "  -k, --keep-going  set each broken recipe aside in REJECTS, with its\n"
    "                    place and cause, and convert the rest\n"
    "  --check           list every recipe of the FILEs that would stop a run,\n"
    "                    without writing any file\n"
    "  -h, --help        show this help and exit\n"
    "  -V, --version     show the version and exit\n"
    "\n"
    "Exit status: 0 after a normal end or an error screen, 1 when recipes were\n"
    "set aside, 255 after a fatal error, 2 for a wrong command line; with\n"
    "--check, 0 without problems, 1 with any, 2 when a file cannot be read.\n"
    "See chow43(1).\n";

}  // namespace

const ProgramUsage kChow43Usage{"chow43", kUsage};

CommandLine parse_chow43_arguments(const std::vector<std::string>& arguments) {
  CommandLine command = scan_command_line(arguments, {kCheckOption, kKeepGoingOption, kKeepGoingShortOption});
  // Any request other than a run is returned as the scanner produced it.
  if (command.request != Request::kRun) return command;
  if (command.has(kCheckOption)) {
    // The conflict is tested before the missing operand, so "--check -k" without a file reports
    // the conflict.
    if (keeps_going(command)) return refused(std::move(command), "--check does not go with --keep-going");
    if (command.operands.empty()) return refused(std::move(command), "--check needs a file to check");
  }
  return command;
}

bool keeps_going(const CommandLine& command) {
  return command.has(kKeepGoingOption) || command.has(kKeepGoingShortOption);
}

}  // namespace chow
