#pragma once
// The few descriptor operations the terminal and batch stand-ins share.

#include <string_view>

#include "terminal/presenter.h"

namespace chow {

/// Writes all of `bytes`, resuming after interruptions and partial writes.
/// Gives up quietly when the descriptor fails for good (a terminal that hung
/// up): the program's files matter more than its screen.
void write_all(int fd, std::string_view bytes);

/// The window size of the terminal at `fd`; 25x80 when it cannot be asked.
Viewport terminal_viewport(int fd);

/// From now on a change of the terminal window's size (SIGWINCH) is noted
/// for window_size_changed, and ends a wait in poll, so that a program
/// waiting for a key can redraw its screen for the new size at once.
void watch_window_size();
/// True once for the changes of the window's size since the last call.
bool window_size_changed();

}  // namespace chow
