/*
 * Reads keys from piped or file input through a buffer. next_byte refills it with read, retrying
 * after a signal, waiting in poll when the descriptor is non-blocking, and ending on end of file
 * or any other error.
 */
#include "terminal/batch_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace chow {

int BatchKeyboard::next_byte() {
  while (taken_ == filled_) {
    if (ended_) return -1;
    const ssize_t count = ::read(fd_, buffer_, sizeof buffer_);
    if (count > 0) {
      filled_ = static_cast<std::size_t>(count);
      taken_ = 0;
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd waiting{fd_, POLLIN, 0};
      ::poll(&waiting, 1, -1);
    } else {
      ended_ = true;
    }
  }
  return static_cast<unsigned char>(buffer_[taken_++]);
}

std::string BatchKeyboard::read_key() {
  for (;;) {
    const int byte = next_byte();
    if (byte < 0) return "\r";
    // The "\n" of a "\r\n" pair is skipped, because its "\r" has already given Enter.
    const bool line_feed_of_pair = after_carriage_return_ && byte == '\n';
    after_carriage_return_ = byte == '\r';
    if (line_feed_of_pair) continue;
    if (byte == '\n') return "\r";
    return std::string(1, static_cast<char>(byte));
  }
}

}  // namespace chow
