#pragma once
// The 25x80 text screen the programs draw on. This model is the truth; a
// display only shows it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace chow {

constexpr int kRows = 25;
constexpr int kColumns = 80;

/// One character cell: a code page 437 byte and a PC colour attribute
/// (bits 0-3 foreground, 4-6 background, 7 blink).
struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

/// Cursor position (1-based), visibility and shape in scan lines of an
/// 8-line character cell.
struct Cursor {
  int row = 1;
  int column = 1;
  bool visible = true;
  int start_line = 6;
  int stop_line = 7;
  bool operator==(const Cursor&) const = default;
};

class TextScreen {
 public:
  TextScreen();

  /// The attribute byte for a foreground 0-31 and background 0-15:
  /// background AND 7, foreground AND 15, blink for foregrounds 16-31.
  static std::uint8_t attribute_for(int foreground, int background);

  /// Sets the colours used by every later write. A foreground above 31 or a
  /// background above 15 (or a negative one) is refused: returns false and
  /// keeps the colours in force.
  bool set_colours(int foreground, int background);
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  std::uint8_t attribute() const { return attribute_; }

  /// Every cell a space in the current colours; cursor to row 1, column 1.
  void clear();
  /// Rows and columns from 1; out-of-range values are clamped to the screen.
  void move_cursor(int row, int column) {
    cursor_.row = row < 1 ? 1 : row > kRows ? kRows : row;
    cursor_.column = column < 1 ? 1 : column > kColumns ? kColumns : column;
    pending_wrap_ = false;
    ++version_;
  }
  void set_cursor_visible(bool visible);
  /// Scan lines 0-31; values outside are clamped.
  void set_cursor_shape(int start_line, int stop_line);

  /// Writes one character at the cursor in the current colours and moves the
  /// cursor right. Writing past column 80 continues at column 1 of the next
  /// row (scrolling on row 25).
  void put_character(std::uint8_t character);
  void put_text(std::string_view text) {
    // Inline because the line counter writes a digit or two for every input
    // line; almost every text fits in the rest of its row, and only one that
    // wraps or follows a pending wrap needs the character-by-character rules.
    const auto room = static_cast<std::size_t>(kColumns - cursor_.column + 1);
    if (pending_wrap_ || text.empty() || text.size() > room) {
      put_characters(text);
      return;
    }
    Cell* cell = &cells_[static_cast<std::size_t>((cursor_.row - 1) * kColumns + cursor_.column - 1)];
    for (char c : text) *cell++ = Cell{static_cast<std::uint8_t>(c), attribute_};
    if (text.size() == room) {
      cursor_.column = kColumns;
      pending_wrap_ = true;
    } else {
      cursor_.column += static_cast<int>(text.size());
    }
    ++version_;
  }
  /// Cursor to column 1 of the next row; on row 25 the screen scrolls up.
  void new_line();

  const Cell& cell(int row, int column) const;
  const Cursor& cursor() const { return cursor_; }
  /// Raised by every change of a cell or the cursor; lets a display skip
  /// work when nothing changed.
  std::uint64_t version() const { return version_; }

  using Cells = std::array<Cell, kRows * kColumns>;
  const Cells& cells() const { return cells_; }

 private:
  void scroll_up();
  void put_characters(std::string_view text);
  Cells cells_;
  Cursor cursor_;
  // The cursor may rest just right of column 80 until the next character
  // or line end decides where it goes, so a text that fills a row exactly
  // and then ends the line moves down one row, not two.
  bool pending_wrap_ = false;
  int foreground_ = 7;
  int background_ = 0;
  std::uint8_t attribute_ = 0x07;
  std::uint64_t version_ = 0;
};

/// The 80 code page 437 bytes of a row (1-based), trailing blanks kept.
std::string row_text(const TextScreen& screen, int row);
/// The attribute byte at a cell (1-based).
std::uint8_t attr_at(const TextScreen& screen, int row, int column);

}  // namespace chow
