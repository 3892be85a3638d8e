#pragma once
// CHOWCFG: shows five casing examples and writes the chosen flags to CHOW.CFG.

#include <optional>
#include <ostream>
#include <string_view>

#include "casing/casing.h"
#include "console/program.h"

namespace chow {

inline constexpr const char* kChowcfgName = "CHOWCFG";
inline constexpr int kChowcfgFatalStatus = 0;

/// The whole program; ends through Program::end.
void run_configuration(Program& program);

/// The flags of the option chosen with `key` ("1" to "5"), or nothing for
/// any other text.
std::optional<CasingFlags> casing_option(std::string_view key);

/// CHOWCFG with its option given on the command line: writes CHOW.CFG and
/// draws nothing. Returns the exit status: 0, or 1 after a failure to write
/// it, reported on `err`.
int write_casing_option(FileSystem& files, const CasingFlags& flags, std::ostream& err);

}  // namespace chow
