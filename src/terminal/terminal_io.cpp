/*
 * Wraps the descriptor calls the terminal needs. write_all loops over write until every byte is
 * sent, terminal_viewport asks the kernel for the window size, and a SIGWINCH handler sets an
 * atomic flag that window_size_changed reads and clears.
 */
#include "terminal/terminal_io.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace chow {

namespace {

// The flag is atomic because the signal handler and the main code both touch it.
std::atomic<bool> window_resized{false};

void on_window_change(int) { window_resized.store(true); }

}  // namespace

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A full non-blocking descriptor is waited on in poll until it can be written, and then the
      // write is retried.
      pollfd waiting{fd, POLLOUT, 0};
      if (::poll(&waiting, 1, -1) < 0 && errno != EINTR) return;
    } else {
      return;
    }
  }
}

Viewport terminal_viewport(int fd) {
  winsize size{};
  // A failed ioctl or a zero dimension gives the default Viewport.
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return Viewport{};
  return Viewport{size.ws_row, size.ws_col};
}

void watch_window_size() {
  struct sigaction action {};
  action.sa_handler = on_window_change;
  sigemptyset(&action.sa_mask);
  // Other calls resume after the signal; poll never does, which is what
  // ends the wait for a key.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &action, nullptr);
}

// The exchange reads and clears the flag in one step, so two resizes between calls are reported
// once.
bool window_size_changed() { return window_resized.exchange(false); }

}  // namespace chow
