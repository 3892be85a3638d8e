#pragma once
// CHOW43: the first phase (start-up, recognition, captures, board, end of
// input, error screens) and the run sequence of the second.

#include "console/program.h"

namespace chow {

inline constexpr const char* kChow43Name = "CHOW43";
inline constexpr int kChow43FatalStatus = 255;

/// The whole program; ends through Program::end (never returns normally).
void run_chow43(Program& program);

}  // namespace chow
