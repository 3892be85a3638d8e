#pragma once
// Keys from standard input that is not a terminal: a pipe or a file.

#include <string>

#include "terminal/keyboard.h"

namespace chow {

/// Every byte is one key, a line end ("\n", "\r" or "\r\n") one Enter key
/// ("\r"). After the input's end every read gives "\r", so a script that
/// ends early never leaves the program waiting. Reads block until a byte
/// comes; a script's keys are answers given in order.
class BatchKeyboard : public Keyboard {
 public:
  explicit BatchKeyboard(int fd) : fd_(fd) {}

  std::string read_key() override;
  void wait_for_input() override {}
  /// Keeps the input: the bytes of a script are its answers to the waits
  /// still to come, not keys typed ahead by mistake.
  void discard_waiting_keys() override {}

 private:
  /// The next input byte, or -1 once the input has ended.
  int next_byte();

  int fd_;
  char buffer_[4096];
  std::size_t filled_ = 0;
  std::size_t taken_ = 0;
  bool ended_ = false;
  bool after_carriage_return_ = false;
};

}  // namespace chow
