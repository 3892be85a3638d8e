#pragma once
// Keys from a script instead of a keyboard.

#include <deque>
#include <string>

#include "terminal/keyboard.h"

namespace chow {

/// Keys from a script, for tests. An empty entry stands for one call of
/// read_key that finds no key waiting.
class ScriptedKeyboard : public Keyboard {
 public:
  ScriptedKeyboard() = default;
  explicit ScriptedKeyboard(std::deque<std::string> keys) : keys_(std::move(keys)) {}
  void push(std::string key) { keys_.push_back(std::move(key)); }
  /// Each character of `text` as one key.
  void type(const std::string& text);

  std::string read_key() override;
  void wait_for_input() override {}
  void discard_waiting_keys() override;
  /// Keys the program took, ended-source keys included.
  int keys_read() const { return keys_read_; }
  std::size_t keys_left() const { return keys_.size(); }

 private:
  std::deque<std::string> keys_;
  int keys_read_ = 0;
};

}  // namespace chow
