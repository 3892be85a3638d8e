#pragma once
// CHOW43: the first phase, which splits the input into the intermediate
// files, then the run sequence of the second, which converts them.

#include <string>

#include "console/program.h"

namespace chow {

inline constexpr const char* kChow43Name = "CHOW43";
inline constexpr int kChow43FatalStatus = 255;

/// The whole program; ends through Program::end (never returns normally).
void run_chow43(Program& program);
/// The same with the input file named on the command line: the listing and
/// the prompt are left out, and the name is used as it is spelled.
void run_chow43_on(Program& program, const std::string& input_name);

}  // namespace chow
