#include "terminal/batch_display.h"

namespace chow {

std::string BatchDisplay::screen_as_text(const TextScreen& screen, const GlyphSet& glyphs) {
  std::string text;
  for (int row = 1; row <= kRows; ++row) {
    std::string line;
    for (int column = 1; column <= kColumns; ++column) {
      line += glyphs[screen.cell(row, column).character];
    }
    // Byte 0 and the blank both show as a plain space; either may trail.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace chow
