#pragma once
// Which of standard input and output are used as a terminal.

#include <string_view>

namespace chow {

struct TerminalUse {
  /// The screen is drawn on standard output with escape sequences; otherwise
  /// it is printed as text at each wait for input and at the end.
  bool draw_screen = false;
  /// Keys are read one at a time from standard input in raw mode; otherwise
  /// it is read as a stream, a script's or a terminal's in its own line mode.
  bool raw_keys = false;
  bool operator==(const TerminalUse&) const = default;
};

/// Whether a terminal of type `term` (the TERM variable, empty when unset)
/// can move its cursor: not when the type is empty or "dumb".
bool can_address_cursor(std::string_view term);

/// A terminal that cannot address the cursor gets the screen as text, and
/// when the keys come from it too, it keeps its own line mode: its user then
/// sees and edits what they type, a line at a time.
TerminalUse terminal_use(bool input_is_terminal, bool output_is_terminal, std::string_view term);

}  // namespace chow
