#include "terminal/screen.h"

#include <gtest/gtest.h>

namespace chow {
namespace {

TEST(ScreenAttributes, ForegroundAndBackgroundFollowThePcRule) {
  struct Case {
    int foreground, background;
    std::uint8_t attribute;
  };
  const Case cases[] = {
      {15, 1, 0x1F},   // bright white on blue
      {14, 1, 0x1E},   // yellow on blue
      {15, 8, 0x0F},   // background 8 shows as black
      {7, 15, 0x77},   // background 15 shows as light grey
      {16, 1, 0x90},   // 16 is black, blinking
      {31, 0, 0x8F},   // 31 is bright white, blinking
      {20, 9, 0x94},   // red blinking on blue
  };
  for (const Case& c : cases) {
    TextScreen screen;
    ASSERT_TRUE(screen.set_colours(c.foreground, c.background));
    screen.put_character('x');
    EXPECT_EQ(attr_at(screen, 1, 1), c.attribute) << c.foreground << " on " << c.background;
  }
}

TEST(ScreenAttributes, ColoursOutOfRangeAreRefused) {
  TextScreen screen;
  screen.set_colours(14, 1);
  for (auto [foreground, background] : {std::pair{32, 1}, {14, 16}, {-1, 1}, {14, -1}}) {
    EXPECT_FALSE(screen.set_colours(foreground, background));
  }
  EXPECT_EQ(screen.attribute(), 0x1E);
}

TEST(ScreenWriting, TextPastColumn80GoesOnAtColumn1OfTheNextRow) {
  TextScreen screen;
  screen.move_cursor(4, 78);
  screen.put_text("abcde");
  EXPECT_EQ(row_text(screen, 4).substr(77), "abc");
  EXPECT_EQ(row_text(screen, 5).substr(0, 3), "de ");
  EXPECT_EQ(screen.cursor().row, 5);
  EXPECT_EQ(screen.cursor().column, 3);
}

TEST(ScreenWriting, ARowFilledExactlyThenEndedMovesDownOneRowOnly) {
  TextScreen screen;
  screen.move_cursor(4, 1);
  screen.put_text(std::string(80, '='));
  EXPECT_EQ(screen.cursor().row, 4);  // resting just right of column 80
  screen.new_line();
  screen.put_text("next");
  EXPECT_EQ(row_text(screen, 5).substr(0, 4), "next");
  EXPECT_EQ(row_text(screen, 6), std::string(80, ' '));
}

TEST(ScreenWriting, ALineEndOnRow25ScrollsWithTheNewRowInTheCurrentColours) {
  TextScreen screen;
  screen.put_text("top");
  screen.move_cursor(2, 1);
  screen.put_text("second");
  screen.set_colours(14, 1);
  screen.move_cursor(25, 1);
  screen.put_text("bottom");
  screen.new_line();

  EXPECT_EQ(row_text(screen, 1).substr(0, 6), "second");
  EXPECT_EQ(row_text(screen, 24).substr(0, 6), "bottom");
  EXPECT_EQ(row_text(screen, 25), std::string(80, ' '));
  EXPECT_EQ(attr_at(screen, 25, 1), 0x1E);
  EXPECT_EQ(attr_at(screen, 25, 80), 0x1E);
  EXPECT_EQ(screen.cursor().row, 25);
  EXPECT_EQ(screen.cursor().column, 1);

  // Writing past the last cell of the screen scrolls too.
  screen.move_cursor(25, 80);
  screen.put_text("XY");
  EXPECT_EQ(row_text(screen, 24)[79], 'X');
  EXPECT_EQ(row_text(screen, 25)[0], 'Y');
}

// put_text takes a quicker way when the text fits in the row; wherever the
// cursor stands, it must leave the screen as the same characters written one
// at a time would, including where the next character goes. Column 0 stands
// for a cursor resting just right of column 80 after a full last row.
TEST(ScreenWriting, TextEndsAsItsCharactersWrittenOneByOne) {
  for (int column : {0, 1, 40, 77, 79, 80}) {
    for (std::size_t length : {0u, 1u, 2u, 3u, 4u, 80u, 81u}) {
      TextScreen by_text, by_character;
      for (TextScreen* screen : {&by_text, &by_character}) {
        screen->set_colours(14, 1);
        screen->move_cursor(25, column == 0 ? 80 : column);
        if (column == 0) screen->put_character('=');
        screen->set_colours(12, 2);
      }
      std::string text;
      for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
      by_text.put_text(text);
      for (char c : text) by_character.put_character(static_cast<std::uint8_t>(c));
      for (TextScreen* screen : {&by_text, &by_character}) screen->put_character('#');
      SCOPED_TRACE("column " + std::to_string(column) + ", length " + std::to_string(length));
      EXPECT_EQ(by_text.cells(), by_character.cells());
      EXPECT_EQ(by_text.cursor(), by_character.cursor());
    }
  }
}

}  // namespace
}  // namespace chow
