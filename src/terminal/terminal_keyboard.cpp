#include "terminal/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace chow {

termios raw_modes(termios modes) {
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP | PARMRK);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  // A suspended program would leave the shell a raw terminal and come back
  // to one in cooked mode; on the PC, Ctrl-Z is just a key (26).
  modes.c_cc[VSUSP] = _POSIX_VDISABLE;
  return modes;
}

TerminalKeyboard::TerminalKeyboard(int fd) : fd_(fd) {
  if (::tcgetattr(fd_, &original_modes_) == 0) {
    have_modes_ = true;
    const termios raw = raw_modes(original_modes_);
    ::tcsetattr(fd_, TCSANOW, &raw);
  }
}

TerminalKeyboard::~TerminalKeyboard() {
  if (have_modes_) ::tcsetattr(fd_, TCSANOW, &original_modes_);
}

bool TerminalKeyboard::pull(int timeout_milliseconds) {
  if (ended_) return false;
  pollfd waiting{fd_, POLLIN, 0};
  if (::poll(&waiting, 1, timeout_milliseconds) <= 0) return false;
  char bytes[256];
  const ssize_t count = ::read(fd_, bytes, sizeof bytes);
  if (count > 0) {
    decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)));
    return true;
  }
  if (count == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
    // The terminal is gone: from here on every key wait ends at once.
    ended_ = true;
    decoder_.input_paused();
  }
  return false;
}

std::string TerminalKeyboard::read_key() {
  if (!decoder_.has_key()) pull(0);
  if (!decoder_.has_key() && decoder_.incomplete() && !pull(kEscapeWaitMilliseconds)) {
    decoder_.input_paused();
  }
  if (decoder_.has_key()) return decoder_.take_key();
  if (ended_) return "\r";
  if (idle_action_) idle_action_();
  return {};
}

void TerminalKeyboard::wait_for_input() {
  if (decoder_.has_key() || ended_) return;
  pollfd waiting{fd_, POLLIN, 0};
  ::poll(&waiting, 1, -1);  // an interruption just ends the wait early
}

void TerminalKeyboard::discard_waiting_keys() {
  ::tcflush(fd_, TCIFLUSH);
  decoder_.reset();
}

}  // namespace chow
