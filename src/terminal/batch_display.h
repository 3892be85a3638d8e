#pragma once
// The screen printed as text, for standard output that is not a terminal.

#include <functional>
#include <string>
#include <string_view>

#include "terminal/charset.h"
#include "terminal/display.h"

namespace chow {

/// Prints nothing while the program runs; prints the whole screen each time
/// it waits for input and once at the end, so a script reads the board, the
/// converter screen or an error screen from standard output.
class BatchDisplay : public Display {
 public:
  using Writer = std::function<void(std::string_view)>;
  explicit BatchDisplay(Writer write, const GlyphSet& glyphs = GlyphSet::utf8())
      : write_(std::move(write)), glyphs_(glyphs) {}

  void before_input(const TextScreen& screen) override { write_(screen_as_text(screen, glyphs_)); }
  void at_end(const TextScreen& screen) override { write_(screen_as_text(screen, glyphs_)); }

  /// The 25 rows in `glyphs`, each without its trailing blanks and ended by
  /// "\n".
  static std::string screen_as_text(const TextScreen& screen, const GlyphSet& glyphs = GlyphSet::utf8());

 private:
  Writer write_;
  GlyphSet glyphs_;
};

}  // namespace chow
