#pragma once
// Turns the screen model into the ANSI output that makes a terminal show it.

#include <string>

#include "terminal/charset.h"
#include "terminal/screen.h"

namespace chow {

/// What a terminal shows, or is to show: the cells and the cursor.
struct Frame {
  TextScreen::Cells cells;
  Cursor cursor;
  /// False when the terminal's contents are not known (nothing shown yet, or
  /// the window changed size): the next render clears and sends everything.
  bool known = true;
};

Frame frame_of(const TextScreen& screen);
/// The frame to render the first picture against.
Frame unknown_frame();

/// The part of the screen the terminal window can show; a smaller window
/// shows the top left of the screen and nothing of the rest.
struct Viewport {
  int rows = kRows;
  int columns = kColumns;
  bool operator==(const Viewport&) const = default;
};

/// The escape sequence of SGR parameters for a PC attribute byte, from a
/// reset on: "\x1b[0;97;44m" for bright white on blue.
std::string sgr_for(std::uint8_t attribute);

/// The bytes that turn a terminal showing `shown` into one showing `next`:
/// only cells that differ, colour codes only where the attribute changes,
/// then the cursor's visibility, shape and position where they differ. Each
/// character goes out as `glyphs` has it.
std::string render(const Frame& shown, const Frame& next, Viewport visible = {},
                   const GlyphSet& glyphs = GlyphSet::utf8());

}  // namespace chow
