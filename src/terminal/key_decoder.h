#pragma once
// Terminal input bytes to PC keys: escape sequences of xterm-like terminals
// and the Linux console to NUL and scan code, UTF-8 to code page 437.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace chow {

class KeyDecoder {
 public:
  void feed(std::uint8_t byte);
  void feed(std::string_view bytes);
  /// No further byte came in time: a lone Esc is the Esc key, and any other
  /// unfinished sequence is dropped.
  void input_paused();
  /// True while bytes are held back waiting for the rest of a sequence.
  bool incomplete() const { return !pending_.empty(); }

  bool has_key() const { return !keys_.empty(); }
  /// The oldest decoded key (see Keyboard::read_key), or empty text.
  std::string take_key();
  /// Forgets decoded keys and any unfinished sequence.
  void reset();

 private:
  void start(std::uint8_t byte);
  void continue_escape(std::uint8_t byte);
  void continue_utf8(std::uint8_t byte);
  void finish_escape();
  void emit(std::string key) { keys_.push_back(std::move(key)); }

  std::deque<std::string> keys_;
  // An escape sequence (from its Esc on) or a UTF-8 sequence under way.
  std::string pending_;
  // The sequence under way ran past any key's length; it ends unheard.
  bool overlong_ = false;
};

}  // namespace chow
