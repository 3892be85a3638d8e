#pragma once
// Code page 437 in the character set of the user's terminal: UTF-8, or
// whatever set the locale names, with ASCII stand-ins for the glyphs it lacks.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace chow {

/// The bytes that show each code page 437 byte in one character set.
class GlyphSet {
 public:
  explicit GlyphSet(std::array<std::string, 256> glyphs) : glyphs_(std::move(glyphs)) {}
  /// Every glyph as cp437_glyph gives it.
  static const GlyphSet& utf8();

  std::string_view operator[](std::uint8_t byte) const { return glyphs_[byte]; }

 private:
  std::array<std::string, 256> glyphs_;
};

/// Whether a character set name, as nl_langinfo(CODESET) gives it, is UTF-8
/// ("UTF-8", "utf8", ...).
bool is_utf8_codeset(std::string_view codeset);

/// The ASCII character drawn for a glyph a character set lacks: box lines
/// as "-", "=", "|" and "+", blocks and shades as "#", the no-break space as
/// a blank, anything else as "?".
char stand_in_for(char32_t code_point);

/// The glyphs in the character set `codeset`, converted by iconv; those it
/// lacks as stand_in_for says. A set iconv does not know is taken for ASCII.
GlyphSet glyphs_for_codeset(std::string_view codeset);

/// The character set of the user's locale (LC_ALL, LC_CTYPE, LANG), as
/// nl_langinfo names it: "ANSI_X3.4-1968" for the C locale or a locale that
/// is not installed. The process's own locale is left as it was, so no
/// library call elsewhere changes behaviour with it.
std::string locale_codeset();

}  // namespace chow
