#pragma once
// A tiny terminal for tests: applies the sequences the presenter sends
// (cursor moves, clearing, SGR, cursor modes, UTF-8 text) to a grid, so a
// test can check what a real terminal would end up showing.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace chow::testing {

class VtScreen {
 public:
  VtScreen(int rows, int columns)
      : rows_(rows), columns_(columns), glyphs_(static_cast<std::size_t>(rows * columns), kBlank),
        styles_(static_cast<std::size_t>(rows * columns), "") {}

  void apply(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      if (bytes[i] == '\x1b') {
        i = apply_escape(bytes, i);
      } else {
        i = put_glyph(bytes, i);
      }
    }
  }

  const std::string& glyph(int row, int column) const { return glyphs_[index(row, column)]; }
  /// The SGR parameters in force when the cell was written ("0;97;44").
  const std::string& style(int row, int column) const { return styles_[index(row, column)]; }
  int row() const { return row_; }
  int column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }
  /// The parameter of the last cursor shape sequence ("2", "4"), "" if none.
  const std::string& cursor_shape() const { return cursor_shape_; }

 private:
  // A cell cleared or never written. Filling from a string, not from a
  // literal, also keeps GCC 12 at -O3 from a false -Wrestrict report.
  static inline const std::string kBlank = " ";

  std::size_t index(int row, int column) const {
    return static_cast<std::size_t>((row - 1) * columns_ + (column - 1));
  }

  std::size_t apply_escape(std::string_view bytes, std::size_t at) {
    // Only CSI sequences are expected: ESC [ parameters final.
    std::size_t end = at + 2;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
    const std::string parameters(bytes.substr(at + 2, end - at - 2));
    const char final = bytes[end];
    if (final == 'H') {
      const auto semicolon = parameters.find(';');
      row_ = parameters.empty() ? 1 : std::stoi(parameters.substr(0, semicolon));
      column_ = semicolon == std::string::npos ? 1 : std::stoi(parameters.substr(semicolon + 1));
      row_ = std::min(std::max(row_, 1), rows_);
      column_ = std::min(std::max(column_, 1), columns_);
    } else if (final == 'J' && parameters == "2") {
      std::fill(glyphs_.begin(), glyphs_.end(), kBlank);
      std::fill(styles_.begin(), styles_.end(), style_);
    } else if (final == 'm') {
      style_ = parameters;
    } else if (final == 'h' || final == 'l') {
      if (parameters == "?25") cursor_visible_ = final == 'h';
    } else if (final == 'q') {
      cursor_shape_ = parameters.substr(0, parameters.find(' '));
    }
    return end + 1;
  }

  std::size_t put_glyph(std::string_view bytes, std::size_t at) {
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    glyphs_[index(row_, column_)] = std::string(bytes.substr(at, length));
    styles_[index(row_, column_)] = style_;
    if (column_ < columns_) ++column_;  // autowrap is off
    return at + length;
  }

  int rows_;
  int columns_;
  std::vector<std::string> glyphs_;
  std::vector<std::string> styles_;
  std::string style_;
  int row_ = 1;
  int column_ = 1;
  bool cursor_visible_ = true;
  std::string cursor_shape_;
};

}  // namespace chow::testing
