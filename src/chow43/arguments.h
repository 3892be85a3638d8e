#pragma once
// chow43's command line: [FILE], --check FILE..., --help, --version.

#include <string>
#include <string_view>
#include <vector>

#include "console/command_line.h"

namespace chow {

inline constexpr std::string_view kCheckOption = "--check";

/// The name and help text of --help and of usage errors.
extern const ProgramUsage kChow43Usage;

/// Without --check, at most one operand: the input file, which answers the
/// prompt as it is spelled. With --check, one or more files to check.
CommandLine parse_chow43_arguments(const std::vector<std::string>& arguments);

}  // namespace chow
