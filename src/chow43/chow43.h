#pragma once
// CHOW43: the first phase, which splits the input into the intermediate
// files, then the run sequence of the second, which converts them.

#include "console/program.h"

namespace chow {

inline constexpr const char* kChow43Name = "CHOW43";
inline constexpr int kChow43FatalStatus = 255;

/// The whole program; ends through Program::end (never returns normally).
void run_chow43(Program& program);

}  // namespace chow
