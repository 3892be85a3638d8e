#include "chow43/run_sequence.h"

#include <iterator>

#include "converters/converters.h"

namespace chow {

namespace {

using Converter = void (*)(Program&);

// In the order they run; MM2LDOUT is appended to by both Meal-Master
// converters, the importable recipes first.
constexpr Converter kConverters[] = {
    convert_compuchef, convert_mealmaster_new, convert_mealmaster_old, convert_mrs,
    convert_other,     convert_griddle,        convert_vittles,
};

void draw_converter_frame(Console& console) {
  console.clear_screen();
  console.move_cursor(1, 1);
  console.set_cursor(false);
  console.draw_box(4, 18, 20, 61);
}

void run_converters(Program& program) {
  for (std::size_t index = 0; index < std::size(kConverters); ++index) {
    kConverters[index](program);
    // Every converter reuses the same channels and leaves its files open;
    // the last one's are closed only after the final key.
    if (index + 1 < std::size(kConverters)) program.close_all_files();
  }
}

[[noreturn]] void leave_to_dos(Program& program) {
  Console& console = program.console();
  console.move_cursor(19, 26);
  console.put_line("Press any key to Exit to DOS");
  console.wait_for_key();
  program.close_all_files();
  console.set_colours(colour::kBrightWhite, colour::kDarkGrey);
  console.clear_screen();
  console.move_cursor(1, 1);
  console.set_cursor(true);
  program.end(0);
}

}  // namespace

void run_conversions(Program& program) {
  draw_converter_frame(program.console());
  run_converters(program);
  leave_to_dos(program);
}

}  // namespace chow
