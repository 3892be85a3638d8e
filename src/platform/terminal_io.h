#pragma once
// The few descriptor operations the terminal and batch stand-ins share.

#include <string_view>

#include "platform/presenter.h"

namespace chow {

/// Writes all of `bytes`, resuming after interruptions and partial writes.
/// Gives up quietly when the descriptor fails for good (a terminal that hung
/// up): the program's files matter more than its screen.
void write_all(int fd, std::string_view bytes);

/// The window size of the terminal at `fd`; 25x80 when it cannot be asked.
Viewport terminal_viewport(int fd);

}  // namespace chow
