/*
 * Holds the text screen model: a row-major cell array of character and attribute, the cursor, the
 * current colours and a version counter bumped by changes to cells and cursor. Characters go in at
 * the cursor with the current attribute. Wrapping at the last column waits for the next character,
 * and a new line past the bottom row scrolls up.
 */
#include "terminal/screen.h"

#include <algorithm>
#include <cstring>

namespace chow {

namespace {
std::size_t index_of(int row, int column) {
  return static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1);
}
}  // namespace

TextScreen::TextScreen() { cells_.fill(Cell{}); }

std::uint8_t TextScreen::attribute_for(int foreground, int background) {
  // Foregrounds 16 to 31 add the blink bit, and the background keeps three bits: foreground 31 on
  // background 1 gives 0x80|0x10|0x0F = 0x9F.
  int blink = foreground >= 16 ? 0x80 : 0;
  return static_cast<std::uint8_t>(blink | ((background & 7) << 4) | (foreground & 15));
}

bool TextScreen::set_colours(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) return false;
  foreground_ = foreground;
  background_ = background;
  attribute_ = attribute_for(foreground, background);
  return true;
}

void TextScreen::clear() {
  cells_.fill(Cell{' ', attribute_});
  cursor_.row = 1;
  cursor_.column = 1;
  pending_wrap_ = false;
  ++version_;
}

void TextScreen::set_cursor_visible(bool visible) {
  cursor_.visible = visible;
  ++version_;
}

void TextScreen::set_cursor_shape(int start_line, int stop_line) {
  cursor_.start_line = std::clamp(start_line, 0, 31);
  cursor_.stop_line = std::clamp(stop_line, 0, 31);
  ++version_;
}

void TextScreen::put_character(std::uint8_t character) {
  // A character in the last column leaves the cursor there; only the next one moves to a new line,
  // so filling a row exactly does not yet scroll.
  if (pending_wrap_) new_line();
  cells_[index_of(cursor_.row, cursor_.column)] = Cell{character, attribute_};
  if (cursor_.column == kColumns) {
    pending_wrap_ = true;
  } else {
    ++cursor_.column;
  }
  ++version_;
}

void TextScreen::put_characters(std::string_view text) {
  for (char c : text) put_character(static_cast<std::uint8_t>(c));
}

void TextScreen::new_line() {
  pending_wrap_ = false;
  cursor_.column = 1;
  if (cursor_.row == kRows) {
    scroll_up();
  } else {
    ++cursor_.row;
  }
  ++version_;
}

void TextScreen::scroll_up() {
  std::move(cells_.begin() + kColumns, cells_.end(), cells_.begin());
  // The new bottom row is blank in the current attribute; new_line, the caller, bumps the version.
  std::fill(cells_.end() - kColumns, cells_.end(), Cell{' ', attribute_});
}

const Cell& TextScreen::cell(int row, int column) const {
  // Out-of-range positions read the nearest edge cell, so row 0 reads row 1.
  return cells_[index_of(std::clamp(row, 1, kRows), std::clamp(column, 1, kColumns))];
}

std::string row_text(const TextScreen& screen, int row) {
  std::string text(kColumns, ' ');
  for (int column = 1; column <= kColumns; ++column) {
    text[static_cast<std::size_t>(column - 1)] = static_cast<char>(screen.cell(row, column).character);
  }
  return text;
}

std::uint8_t attr_at(const TextScreen& screen, int row, int column) {
  return screen.cell(row, column).attribute;
}

}  // namespace chow
