#pragma once
// The full-screen messages that stop the first phase when a recipe cannot be
// captured, naming the input line to fix.

#include "console/program.h"

namespace chow {

enum class ErrorScreen {
  kCompuChef,
  kMealMasterColumn,
  kMealMaster,
  kMrs,
  kOther,
  kLarderly,
  kGriddle,
  kVittles,
};

/// The alarm, then the screen in yellow on blue, naming the input line to
/// fix. Ends the program with status 0, all files closed as they are.
[[noreturn]] void show_error_screen(Program& program, ErrorScreen screen, long long line_to_fix);

}  // namespace chow
