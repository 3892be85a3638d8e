#pragma once
// Gives the terminal back as the user had it, on every way out.

#include <termios.h>

namespace chow {

/// Saves the modes of the input terminal and, on destruction, at exit(), on
/// std::terminate and on SIGINT, SIGTERM, SIGHUP and SIGQUIT, restores them
/// and resets the output terminal's colours, cursor shape and visibility and
/// line wrap. After a signal the signal's default action follows, so the
/// process ends as it would have without the guard. One guard at a time.
class TerminalGuard {
 public:
  /// `input_fd`: the terminal whose modes are kept, or -1. `output_fd`: the
  /// terminal to reset, or -1 (standard output that is a file must not
  /// receive escape sequences).
  TerminalGuard(int input_fd, int output_fd);
  ~TerminalGuard();
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;
};

/// What the guard writes to the output terminal on an abnormal end: cancel
/// any sequence cut off mid-way, default colours, line wrap, the cursor
/// shape and visibility, and the cursor below the 25 screen rows.
inline constexpr char kTerminalEmergencyReset[] = "\x18\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h\x1b[25;1H\r\n";

}  // namespace chow
