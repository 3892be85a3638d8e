#pragma once
// chow43's command line: [--keep-going] [FILE...], --check FILE..., --help,
// --version.

#include <string>
#include <string_view>
#include <vector>

#include "console/command_line.h"

namespace chow {

inline constexpr std::string_view kCheckOption = "--check";
inline constexpr std::string_view kKeepGoingOption = "--keep-going";
inline constexpr std::string_view kKeepGoingShortOption = "-k";

/// The name and help text of --help and of usage errors.
extern const ProgramUsage kChow43Usage;

/// Without --check, the input files, read one after the other (none: the
/// prompt asks for one), and --keep-going (-k). With --check, one or more
/// files to check.
CommandLine parse_chow43_arguments(const std::vector<std::string>& arguments);

/// Whether the command line asks to set broken recipes aside and go on.
bool keeps_going(const CommandLine& command);

}  // namespace chow
