#pragma once
// Keys from a terminal in raw mode.

#include <termios.h>

#include <functional>
#include <string>

#include "terminal/key_decoder.h"
#include "terminal/keyboard.h"

namespace chow {

/// The modes of `modes` changed for reading single keys: no echo, no line
/// editing, no CR-to-NL mapping, no flow control, no suspend key; Ctrl-C
/// and Ctrl-\ still interrupt.
termios raw_modes(termios modes);

class TerminalKeyboard : public Keyboard {
 public:
  /// How long the rest of an escape sequence may take before a lone Esc is
  /// taken as the Esc key.
  static constexpr int kEscapeWaitMilliseconds = 25;

  /// Puts the terminal at `fd` in raw mode; the destructor restores the modes
  /// it found.
  explicit TerminalKeyboard(int fd);
  ~TerminalKeyboard() override;
  TerminalKeyboard(const TerminalKeyboard&) = delete;
  TerminalKeyboard& operator=(const TerminalKeyboard&) = delete;

  std::string read_key() override;
  /// Sleeps in poll until input arrives (or the terminal hangs up).
  void wait_for_input() override;
  void discard_waiting_keys() override;

  /// Called whenever read_key finds no key: a program that polls for keys in
  /// a loop of its own gets its screen shown all the same.
  void set_idle_action(std::function<void()> action) { idle_action_ = std::move(action); }

 private:
  bool pull(int timeout_milliseconds);

  int fd_;
  bool have_modes_ = false;
  termios original_modes_{};
  KeyDecoder decoder_;
  bool ended_ = false;
  std::function<void()> idle_action_;
};

}  // namespace chow
