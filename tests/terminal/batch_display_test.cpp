/*
 * Checks that a BatchDisplay prints the whole screen as plain text, with no colour codes, only at
 * before_input and at_end, and translates each byte through the glyph set it was given.
 */
#include "terminal/batch_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chow {
namespace {

TEST(BatchDisplay, PrintsTheScreenAsTextOnlyAtWaitsAndAtTheEnd) {
  std::vector<std::string> printed;
  BatchDisplay display([&printed](std::string_view text) { printed.emplace_back(text); });
  TextScreen screen;
  screen.set_colours(15, 1);
  screen.move_cursor(1, 3);
  screen.put_text("Input File Line # 12 ");
  screen.move_cursor(3, 1);
  screen.put_text(std::string("\xda\xc4\xbf", 3));
  screen.move_cursor(4, 5);
  screen.put_character(0);
  screen.put_character(220);
  screen.put_character(0);

  display.update(screen);
  display.refresh(screen);
  // update and refresh must print nothing, so only the two later calls add entries.
  EXPECT_TRUE(printed.empty());

  display.before_input(screen);
  screen.move_cursor(25, 80);
  screen.put_character('!');
  display.at_end(screen);

  // Row 1 keeps its two leading blanks but drops trailing ones, row 2 is empty, the box bytes come
  // out as Unicode line pieces, and the zero bytes around the block show as spaces; empty rows
  // then follow up to row 25.
  std::string first = "  Input File Line # 12\n\n\u250C\u2500\u2510\n     \u2584\n";
  for (int row = 5; row <= 25; ++row) first += "\n";
  // The final print differs only in row 25: its last empty line is replaced by 79 spaces and the
  // '!' at column 80.
  std::string last = first.substr(0, first.size() - 1) + std::string(79, ' ') + "!\n";
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0], first);
  EXPECT_EQ(printed[1], last);
}

TEST(BatchDisplay, PrintsInTheGlyphsItIsGiven) {
  std::vector<std::string> printed;
  BatchDisplay display([&printed](std::string_view text) { printed.emplace_back(text); },
                       glyphs_for_codeset("ISO-8859-1"));
  TextScreen screen;
  screen.put_text("\xda\xc4\xbf \x82t\xe9 \xdc\xdc");
  display.at_end(screen);
  ASSERT_EQ(printed.size(), 1u);
  // In Latin-1, box pieces fall back to + and -, 0x82 becomes the accented e, 0xE9 has no form and
  // shows '?', and the blocks show as '#'; 24 more line ends follow the one written row.
  EXPECT_EQ(printed[0], "+-+ \xe9t? ##\n" + std::string(24, '\n'));
}

}  // namespace
}  // namespace chow
