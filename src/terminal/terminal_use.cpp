/*
 * Decides from TERM, and from which standard streams are terminals, whether to draw the screen and
 * whether to read raw keys.
 */
#include "terminal/terminal_use.h"

namespace chow {

bool can_address_cursor(std::string_view term) { return !term.empty() && term != "dumb"; }

TerminalUse terminal_use(bool input_is_terminal, bool output_is_terminal, std::string_view term) {
  const bool dumb_terminal = output_is_terminal && !can_address_cursor(term);
  // A dumb output terminal turns off raw keys too.
  return TerminalUse{output_is_terminal && !dumb_terminal, input_is_terminal && !dumb_terminal};
}

}  // namespace chow
