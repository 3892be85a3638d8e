#include "terminal/presenter.h"

#include <algorithm>

namespace chow {

namespace {

// PC colour order is blue-green-red from bit 0; ANSI's is red-green-blue.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Shapes that start in the lower part of the 8-line cell are thin lines at
// its foot (the PC's default 6-7 and 7-7); everything taller reads as a block.
constexpr int kFirstUnderlineStartLine = 5;

bool is_underline(const Cursor& cursor) { return cursor.start_line >= kFirstUnderlineStartLine; }

void append_move(std::string& out, int row, int column) {
  out += "\x1b[";
  out += std::to_string(row);
  out += ';';
  out += std::to_string(column);
  out += 'H';
}

// Tracks where the terminal's cursor and colours stand while a frame is
// written, so moves and colour codes go out only when they are needed.
struct Pen {
  int row = 0;  // 0: unknown
  int column = 0;
  int attribute = -1;  // -1: unknown
};

// Unchanged cells this close to the next change are sent again: cheaper
// than a cursor move.
constexpr int kLongestGapToFill = 4;

int clipped(int value, int limit) { return std::clamp(value, 1, std::max(1, limit)); }

std::size_t index_of(int row, int column) {
  return static_cast<std::size_t>((row - 1) * kColumns + (column - 1));
}

// What one picture is drawn with: the window's size and the terminal's glyphs.
struct Canvas {
  Viewport visible;
  const GlyphSet& glyphs;
};

void draw_cell(std::string& out, Pen& pen, int row, int column, const Cell& cell, const Canvas& canvas) {
  if (pen.row != row || pen.column != column) append_move(out, row, column);
  if (pen.attribute != cell.attribute) {
    out += sgr_for(cell.attribute);
    pen.attribute = cell.attribute;
  }
  out += canvas.glyphs[cell.character];
  pen.row = row;
  // At the window's right edge the terminal's cursor position is its own
  // affair (wrap pending or not): move explicitly next time.
  pen.column = column < canvas.visible.columns ? column + 1 : 0;
}

void draw_cells(std::string& out, Pen& pen, const Frame& shown, const Frame& next, const Canvas& canvas) {
  const int rows = std::min(canvas.visible.rows, kRows);
  const int columns = std::min(canvas.visible.columns, kColumns);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const std::size_t index = index_of(row, column);
      if (shown.known && shown.cells[index] == next.cells[index]) continue;
      const bool short_gap = pen.row == row && pen.column >= 1 && pen.column < column &&
                             column - pen.column <= kLongestGapToFill;
      if (short_gap) {
        for (int gap = pen.column; gap < column; ++gap) {
          draw_cell(out, pen, row, gap, next.cells[index_of(row, gap)], canvas);
        }
      }
      draw_cell(out, pen, row, column, next.cells[index], canvas);
    }
  }
}

void place_cursor(std::string& out, const Pen& pen, const Frame& shown, const Frame& next,
                  const Viewport& visible) {
  const Cursor& was = shown.cursor;
  const Cursor& is = next.cursor;
  if (!shown.known || was.visible != is.visible) out += is.visible ? "\x1b[?25h" : "\x1b[?25l";
  if (!shown.known || is_underline(was) != is_underline(is)) {
    out += is_underline(is) ? "\x1b[4 q" : "\x1b[2 q";
  }
  const int row = clipped(is.row, visible.rows);
  const int column = clipped(is.column, visible.columns);
  if (pen.row != row || pen.column != column) append_move(out, row, column);
}

}  // namespace

Frame frame_of(const TextScreen& screen) { return Frame{screen.cells(), screen.cursor(), true}; }

Frame unknown_frame() {
  Frame frame;
  frame.cells.fill(Cell{});
  frame.known = false;
  return frame;
}

std::string sgr_for(std::uint8_t attribute) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  std::string out = "\x1b[0;";
  if (attribute & 0x80) out += "5;";
  out += std::to_string((foreground < 8 ? 30 : 90) + kAnsiOfPc[foreground & 7]);
  out += ';';
  out += std::to_string(40 + kAnsiOfPc[background]);
  out += 'm';
  return out;
}

std::string render(const Frame& shown, const Frame& next, Viewport visible, const GlyphSet& glyphs) {
  std::string out;
  Pen pen;
  if (!shown.known) {
    out += "\x1b[0m\x1b[H\x1b[2J";  // nothing of the old window may show through
    pen.row = 1;
    pen.column = 1;
  } else {
    pen.row = clipped(shown.cursor.row, visible.rows);
    pen.column = clipped(shown.cursor.column, visible.columns);
  }
  draw_cells(out, pen, shown, next, Canvas{visible, glyphs});
  place_cursor(out, pen, shown, next, visible);
  return out;
}

}  // namespace chow
