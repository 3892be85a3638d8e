/*
 * Wraps a pseudo-terminal pair for tests: the constructor opens the master and then the slave, and
 * the destructor closes whichever ends opened. Tests type bytes into the master, read back what a
 * program wrote to the slave, and compare the slave's termios modes before and after a run.
 */
#include "support/pty.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

namespace chow::testing {

Pty::Pty() {
  master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  // If any step fails, slave stays -1 and ok() is false; a master that did open is still closed by
  // the destructor.
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
  slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
}

Pty::~Pty() {
  if (slave >= 0) ::close(slave);
  if (master >= 0) ::close(master);
}

void Pty::type(const std::string& bytes) const {
  ASSERT_EQ(::write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
}

termios Pty::modes() const {
  termios modes{};
  ::tcgetattr(slave, &modes);
  return modes;
}

std::string Pty::output() const {
  std::string text;
  char bytes[512];
  pollfd ready{master, POLLIN, 0};
  // Reads until 50 ms pass with nothing waiting, so the call returns what has arrived so far
  // instead of blocking; a read of zero or an error also ends the loop.
  while (::poll(&ready, 1, 50) > 0) {
    const ssize_t count = ::read(master, bytes, sizeof bytes);
    if (count <= 0) break;
    text.append(bytes, static_cast<std::size_t>(count));
  }
  return text;
}

// Compares only the four flag words and every control character; line speeds and any other fields
// are left out.
bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

}  // namespace chow::testing
