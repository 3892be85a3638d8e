#pragma once
// Code page 437 as the terminal shows it: one UTF-8 glyph per byte.

#include <cstdint>
#include <string_view>

namespace chow {

/// The UTF-8 glyph of a code page 437 byte. Byte 0 shows as a space; the
/// control range 1-31 and 127 show as the PC's pictures (☺ ☻ ♥ … ⌂), never as
/// control characters, so a terminal can be given any cell as it is.
std::string_view cp437_glyph(std::uint8_t byte);

/// The Unicode code point of a code page 437 byte's glyph (byte 0: a space).
char32_t cp437_code_point(std::uint8_t byte);

/// The code page 437 byte whose glyph is `code_point`, or -1 when none is.
/// For code points from 128 on only (plain ASCII needs no lookup).
int cp437_byte_for(char32_t code_point);

}  // namespace chow
