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

/// The alarm, then the screen in yellow on blue; the number shown is the
/// line counter less 200 on every screen but the Meal-Master column error
/// screen, which shows the counter itself. Ends the program with status 0,
/// all files closed as they are.
[[noreturn]] void show_error_screen(Program& program, ErrorScreen screen, long long line_counter);

}  // namespace chow
