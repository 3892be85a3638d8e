#pragma once
// CHOWCFG: shows five casing examples and writes the chosen flags to CHOW.CFG.

#include "console/program.h"

namespace chow {

inline constexpr const char* kChowcfgName = "CHOWCFG";
inline constexpr int kChowcfgFatalStatus = 0;

/// The whole program; ends through Program::end.
void run_configuration(Program& program);

}  // namespace chow
