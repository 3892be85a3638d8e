/*
 * Tests cp437_glyph, which gives a UTF-8 string for each byte, and cp437_byte_for, which maps a
 * code point back to its byte or -1. Chosen bytes are checked against known glyphs, and bytes
 * 1–255 must all differ. Every byte from 128 up must round-trip through its decoded code point.
 */
#include "text/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace chow {
namespace {

TEST(Cp437, KnownGlyphs) {
  struct Case {
    int byte;
    const char* utf8;
  };
  const Case cases[] = {
      {0, " "},          {1, "\u263A"},  {7, "\u2022"},  {13, "\u266A"},  {27, "\u2190"},
      {'A', "A"},        {127, "\u2302"}, {128, "\u00C7"}, {155, "\u00A2"}, {157, "\u00A5"},
      {179, "\u2502"},   {196, "\u2500"}, {218, "\u250C"}, {217, "\u2518"}, {220, "\u2584"},
      {228, "\u03A3"},   {232, "\u03A6"}, {234, "\u03A9"}, {238, "\u03B5"}, {251, "\u221A"},
      {254, "\u25A0"},   {255, "\u00A0"},
  };
  for (const Case& c : cases) EXPECT_EQ(cp437_glyph(static_cast<std::uint8_t>(c.byte)), c.utf8) << c.byte;
}

// A slip in the table shows up as two bytes with one glyph.
TEST(Cp437, EveryByteButZeroHasAGlyphOfItsOwn) {
  std::set<std::string> seen;
  for (int byte = 1; byte < 256; ++byte) {
    // insert's second member is false when the glyph was already seen, which marks a duplicate.
    EXPECT_TRUE(seen.insert(std::string(cp437_glyph(static_cast<std::uint8_t>(byte)))).second) << byte;
  }
}

TEST(Cp437, GlyphsLeadBackToTheirBytes) {
  for (int byte = 128; byte < 256; ++byte) {
    const std::string_view glyph = cp437_glyph(static_cast<std::uint8_t>(byte));
    char32_t code_point = 0;
    // Decode the 2- or 3-byte form by hand.
    if (glyph.size() == 2) {
      // Two-byte UTF-8: 5 bits from the lead byte, 6 from the continuation.
      code_point = ((glyph[0] & 0x1F) << 6) | (glyph[1] & 0x3F);
    } else {
      ASSERT_EQ(glyph.size(), 3u) << byte;
      // Three-byte UTF-8: 4 bits from the lead byte and 6 from each continuation. Any other length
      // fails the test.
      code_point = ((glyph[0] & 0x0F) << 12) | ((glyph[1] & 0x3F) << 6) | (glyph[2] & 0x3F);
    }
    EXPECT_EQ(cp437_byte_for(code_point), byte);
  }
  // Bytes below 128 map back as well, and a code point with no byte gives -1.
  EXPECT_EQ(cp437_byte_for(U'\u263A'), 1);
  EXPECT_EQ(cp437_byte_for(U'\u20AC'), -1);  // the euro sign came later
}

}  // namespace
}  // namespace chow
