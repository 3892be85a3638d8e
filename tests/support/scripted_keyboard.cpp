#include "support/scripted_keyboard.h"

namespace chow {

void ScriptedKeyboard::type(const std::string& text) {
  for (char c : text) keys_.push_back(std::string(1, c));
}

std::string ScriptedKeyboard::read_key() {
  if (keys_.empty()) {
    ++keys_read_;
    return "\r";  // the script has ended: as if a key were pressed
  }
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  if (!key.empty()) ++keys_read_;
  return key;
}

void ScriptedKeyboard::discard_waiting_keys() {
  keys_.clear();
}

}  // namespace chow
