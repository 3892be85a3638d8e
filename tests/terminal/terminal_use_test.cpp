/*
 * Checks terminal_use against a table of cases. Each case gives whether input and output are
 * terminals and a TERM value; a TERM of "dumb" or "" means the output cannot be used as a screen.
 */
#include "terminal/terminal_use.h"

#include <gtest/gtest.h>

namespace chow {
namespace {

// When output is not a terminal, TERM no longer matters: the input flag alone sets the second
// member, and the first is false.
TEST(TerminalUse, ATerminalThatCannotMoveItsCursorIsUsedAsAStream) {
  struct Case {
    bool input_is_terminal;
    bool output_is_terminal;
    const char* term;
    TerminalUse use;
  };
  const Case cases[] = {
      {true, true, "xterm-256color", {true, true}},
      {true, true, "screen", {true, true}},
      {true, true, "dumb", {false, false}},
      {true, true, "", {false, false}},
      {false, true, "xterm", {true, false}},
      {false, true, "dumb", {false, false}},
      // Only the screen is printed: keys typed on a terminal stay single keys.
      {true, false, "xterm", {false, true}},
      {true, false, "dumb", {false, true}},
      {true, false, "", {false, true}},
      {false, false, "", {false, false}},
  };
  // On failure, the message prints both flags as digits and the TERM value.
  for (const Case& c : cases) {
    EXPECT_EQ(terminal_use(c.input_is_terminal, c.output_is_terminal, c.term), c.use)
        << c.input_is_terminal << c.output_is_terminal << " TERM=" << c.term;
  }
}

}  // namespace
}  // namespace chow
