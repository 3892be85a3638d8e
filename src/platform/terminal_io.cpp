/*
 * Writes a run of bytes until it is all written or the descriptor fails for good, and asks a
 * terminal for its window size.
 */
#include "platform/terminal_io.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace chow {

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A non-blocking descriptor that is full is waited on without a time limit until it takes
      // more, and then the write is tried again.
      pollfd waiting{fd, POLLOUT, 0};
      if (::poll(&waiting, 1, -1) < 0 && errno != EINTR) return;
    } else {
      return;
    }
  }
}

Viewport terminal_viewport(int fd) {
  winsize size{};
  // A zero row or column count is treated like a failed ioctl and gives the default Viewport.
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return Viewport{};
  return Viewport{size.ws_row, size.ws_col};
}

}  // namespace chow
