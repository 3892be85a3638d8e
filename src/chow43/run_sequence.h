#pragma once
// The second phase: the converter screen's frame, the seven converters in
// their fixed order, the last key and the program's normal end.

#include "console/program.h"

namespace chow {

/// Entered after the end of input with every file closed; never returns.
[[noreturn]] void run_conversions(Program& program);

}  // namespace chow
