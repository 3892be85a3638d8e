#pragma once
// The screen printed as text, for standard output that is not a terminal.

#include <functional>
#include <string>
#include <string_view>

#include "platform/display.h"

namespace chow {

/// Prints nothing while the program runs; prints the whole screen each time
/// it waits for input and once at the end, so a script reads the board, the
/// converter screen or an error screen from standard output.
class BatchDisplay : public Display {
 public:
  using Writer = std::function<void(std::string_view)>;
  explicit BatchDisplay(Writer write) : write_(std::move(write)) {}

  void before_input(const TextScreen& screen) override { write_(screen_as_text(screen)); }
  void at_end(const TextScreen& screen) override { write_(screen_as_text(screen)); }

  /// The 25 rows as UTF-8, each without its trailing blanks and ended by "\n".
  static std::string screen_as_text(const TextScreen& screen);

 private:
  Writer write_;
};

}  // namespace chow
