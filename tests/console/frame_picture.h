#pragma once
// Screen pictures in test sources are written with the box-drawing glyphs a
// reader recognises; the screen holds their code page 437 bytes.

#include <string>
#include <string_view>
#include <vector>

namespace chow::testing {

/// `row` with the six single-line frame glyphs replaced by their code page
/// 437 bytes; every other character is kept as it stands.
inline std::string frame_row(std::string_view row) {
  struct Glyph {
    std::string_view utf8;
    char cp437;
  };
  static constexpr Glyph kGlyphs[] = {
      {"┌", '\xDA'}, {"┐", '\xBF'}, {"└", '\xC0'}, {"┘", '\xD9'}, {"─", '\xC4'}, {"│", '\xB3'},
  };
  std::string bytes;
  for (std::size_t i = 0; i < row.size();) {
    bool replaced = false;
    for (const Glyph& glyph : kGlyphs) {
      if (row.substr(i, glyph.utf8.size()) == glyph.utf8) {
        bytes += glyph.cp437;
        i += glyph.utf8.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) bytes += row[i++];
  }
  return bytes;
}

inline std::vector<std::string> frame_picture(const std::vector<std::string>& rows) {
  std::vector<std::string> bytes;
  for (const auto& row : rows) bytes.push_back(frame_row(row));
  return bytes;
}

}  // namespace chow::testing
