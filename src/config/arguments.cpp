/*
 * Holds chowcfg's help text and parses its command line. The shared scanner knows no options of
 * its own. A run with no operand means the screen is to be shown, one operand must be a key that
 * casing_option accepts, and a second operand is refused. The chosen flags travel in `option`,
 * which stays empty when the screen is wanted or the line is refused.
 */
#include "config/arguments.h"

#include "config/configuration.h"

namespace chow {

namespace {

constexpr std::string_view kUsage =
    "Usage: chowcfg [N]\n"
    "Chooses how chow43 cases titles and keywords and writes the choice to\n"
    "CHOW.CFG in the current folder. Without N it shows the five options and\n"
    "waits for a digit.\n"
    "\n"
    "  N              the option to write, without showing the screen:\n"
    "                 1 TITLE, KEYWORDS   2 TITLE, keywords   3 TITLE, Keywords\n"
    "                 4 Title, Keywords   5 Title, keywords\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "Exit status: 0 after the screen, also when CHOW.CFG could not be written;\n"
    "with N, 0 when it is written, 1 when it cannot be; 2 for a wrong command\n"
    "line. See chowcfg(1).\n";

}  // namespace

const ProgramUsage kChowcfgUsage{"chowcfg", kUsage};

ChowcfgCommand parse_chowcfg_arguments(const std::vector<std::string>& arguments) {
  ChowcfgCommand command{scan_command_line(arguments, {}), std::nullopt};
  CommandLine& line = command.line;
  // Non-run requests and the plain "chowcfg" go back with no option, which means showing the
  // screen.
  if (line.request != Request::kRun || line.operands.empty()) return command;
  // Only the second operand is named in the message, even when more follow.
  if (line.operands.size() > 1) {
    std::string reason = "unexpected argument '" + line.operands[1] + "'";
    return {refused(std::move(line), std::move(reason)), std::nullopt};
  }
  // For example, "3" gives the flags (1,0,1), while "6" or "03" find no option.
  command.option = casing_option(line.operands.front());
  if (!command.option) {
    std::string reason = "no option '" + line.operands.front() + "'; choose 1 to 5";
    return {refused(std::move(line), std::move(reason)), std::nullopt};
  }
  return command;
}

}  // namespace chow
