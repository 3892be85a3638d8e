#pragma once
// chowcfg's command line: [N], --help, --version.

#include <optional>
#include <string>
#include <vector>

#include "casing/casing.h"
#include "console/command_line.h"

namespace chow {

/// The name and help text of --help and of usage errors.
extern const ProgramUsage kChowcfgUsage;

struct ChowcfgCommand {
  CommandLine line;
  /// The option to write without the screen (chowcfg N), or nothing to show
  /// the screen.
  std::optional<CasingFlags> option;
};

/// At most one operand, an option from 1 to 5.
ChowcfgCommand parse_chowcfg_arguments(const std::vector<std::string>& arguments);

}  // namespace chow
