#pragma once
// The keyboard as the programs see it: single keys, not echoed.

#include <string>

namespace chow {

/// Scan codes of keys without a character, as a PC keyboard reports them
/// after a NUL.
namespace scan {
constexpr char kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
               kF8 = 66, kF9 = 67, kF10 = 68, kHome = 71, kUp = 72, kPageUp = 73,
               kLeft = 75, kRight = 77, kEnd = 79, kDown = 80, kPageDown = 81,
               kInsert = 82, kDelete = 83;
constexpr char kF11 = static_cast<char>(133), kF12 = static_cast<char>(134);
}  // namespace scan

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  /// The next key without waiting: empty when none is waiting, one byte for
  /// an ordinary key, a NUL and the scan code for a key without a character.
  /// Once the keyboard's source has ended (a script or a piped standard
  /// input), every call gives a carriage return, so no wait can hang.
  virtual std::string read_key() = 0;
  /// Sleeps until a key may be waiting; returns at once when one is, or when
  /// the source has ended.
  virtual void wait_for_input() = 0;
  /// Drops every key that is waiting.
  virtual void discard_waiting_keys() = 0;
};

}  // namespace chow
