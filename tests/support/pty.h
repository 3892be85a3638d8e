#pragma once
// A pseudo-terminal for tests: the slave end stands in for the user's
// terminal, the master end types keys into it and reads what it was sent.

#include <termios.h>

#include <string>

namespace chow::testing {

struct Pty {
  int master = -1;
  int slave = -1;

  /// Both ends are closed on exec, so a started program holds only the
  /// copies it is given.
  Pty();
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  bool ok() const { return slave >= 0; }
  void type(const std::string& bytes) const;
  termios modes() const;
  /// Whatever the program wrote to the terminal so far.
  std::string output() const;
};

/// Every mode a program may change: the flags and the control characters.
bool same_modes(const termios& a, const termios& b);

}  // namespace chow::testing
