/*
 * Tests the presenter: frame_of takes a snapshot of a TextScreen, render turns the difference
 * between two frames into terminal escape codes, and sgr_for turns a PC attribute into a colour
 * code. A VtScreen acts as the receiving terminal, so some tests check what it ends up showing
 * rather than the exact bytes.
 */
#include "terminal/presenter.h"

#include <gtest/gtest.h>

#include <random>

#include "text/cp437.h"
#include "vt_screen.h"

namespace chow {
namespace {

using testing::VtScreen;

TEST(Render, SendsOnlyTheChangedCellsWithColourCodesWhereTheAttributeChanges) {
  TextScreen screen;
  const Frame before = frame_of(screen);
  screen.set_colours(15, 1);
  screen.move_cursor(3, 5);
  screen.put_text("Hi");
  screen.set_colours(14, 1);
  screen.put_text("!");
  screen.move_cursor(3, 40);
  screen.put_character(196);

  // There is one move to 3,5 and one colour code for white on blue before "Hi"; the '!' needs only
  // a new colour. The jump to column 40 needs a move but no colour, because yellow on blue is
  // already set, and byte 196 goes out as the UTF-8 for the line piece.
  EXPECT_EQ(render(before, frame_of(screen)),
            "\x1b[3;5H\x1b[0;97;44mHi\x1b[0;93;44m!"
            "\x1b[3;40H\xe2\x94\x80");  // the cursor already stands right of the ─
}

TEST(Render, AShortRunOfUnchangedCellsIsSentAgainRatherThanSkippedByAMove) {
  TextScreen screen;
  screen.move_cursor(2, 1);
  screen.put_text("a-b-c");
  screen.move_cursor(2, 1);
  const Frame before = frame_of(screen);
  screen.put_text("A");
  screen.move_cursor(2, 5);
  screen.put_text("C");
  screen.move_cursor(2, 20);
  screen.put_text("D");

  // The cursor already stands at 2,1 in the earlier frame, so A needs no move, and the unchanged
  // "-b-" is sent again to reach C. The long gap to column 20 takes a move instead. No trailing
  // move follows, because writing D leaves the terminal's cursor at 2,21, where the screen's
  // cursor stands.
  EXPECT_EQ(render(before, frame_of(screen)), "\x1b[0;37;40mA-b-C\x1b[2;20HD");
}

TEST(Render, NothingChangedSendsNothing) {
  TextScreen screen;
  screen.put_text("same");
  EXPECT_EQ(render(frame_of(screen), frame_of(screen)), "");
}

TEST(Render, CursorChangesAloneSendOnlyTheirOwnCodes) {
  struct Case {
    const char* name;
    void (*change)(TextScreen&);
    const char* expected;
  };
  // A start line of 5 or more is an underline and anything lower is a block, so 7-7 matches the
  // default 6-7 and sends nothing, while 4-7 and 0-7 send the block code.
  const Case cases[] = {
      {"hide", [](TextScreen& s) { s.set_cursor_visible(false); }, "\x1b[?25l"},
      {"block", [](TextScreen& s) { s.set_cursor_shape(0, 7); }, "\x1b[2 q"},
      {"thin line stays a line", [](TextScreen& s) { s.set_cursor_shape(7, 7); }, ""},
      {"half block", [](TextScreen& s) { s.set_cursor_shape(4, 7); }, "\x1b[2 q"},
      {"move", [](TextScreen& s) { s.move_cursor(22, 19); }, "\x1b[22;19H"},
  };
  for (const Case& c : cases) {
    TextScreen screen;  // visible, scan lines 6-7, at 1,1
    const Frame before = frame_of(screen);
    c.change(screen);
    EXPECT_EQ(render(before, frame_of(screen)), c.expected) << c.name;
  }
}

TEST(Render, PcColoursBecomeAnsiColours) {
  struct Case {
    std::uint8_t attribute;
    const char* expected;
  };
  // The low four bits give the foreground, the next three the background, and the top bit blink;
  // PC colour order differs from ANSI. For example, 0x4C has background 4 (red, 41) and foreground
  // 12 (light red, 91), and 0x8B adds 5 for blink to light cyan 96 on black 40.
  const Case cases[] = {
      {0x07, "\x1b[0;37;40m"},    // light grey on black
      {0x1F, "\x1b[0;97;44m"},    // bright white on blue
      {0x1E, "\x1b[0;93;44m"},    // yellow on blue
      {0x4C, "\x1b[0;91;41m"},    // light red on red
      {0x36, "\x1b[0;33;46m"},    // brown on cyan
      {0x62, "\x1b[0;32;43m"},    // green on brown
      {0x78, "\x1b[0;90;47m"},    // dark grey on light grey
      {0x5D, "\x1b[0;95;45m"},    // light magenta on magenta
      {0x09, "\x1b[0;94;40m"},    // light blue
      {0x8B, "\x1b[0;5;96;40m"},  // blinking light cyan
  };
  for (const Case& c : cases) EXPECT_EQ(sgr_for(c.attribute), c.expected) << int(c.attribute);
}

TEST(Render, FirstFrameClearsTheWindowAndDrawsEveryCellAndTheCursor) {
  TextScreen screen;
  screen.set_colours(15, 1);
  screen.clear();
  screen.move_cursor(25, 80);
  screen.put_character(1);
  screen.move_cursor(12, 30);
  // With unknown_frame as the earlier frame, render draws everything: it first resets attributes,
  // homes the cursor and clears the window.
  const std::string out = render(unknown_frame(), frame_of(screen));
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);

  VtScreen terminal(30, 100);
  // The leftover text shows that the clear removes it: every cell outside the 25 x 80 screen ends
  // up blank in the default style "0".
  terminal.apply("garbage everywhere");
  terminal.apply(out);
  for (int row = 1; row <= 30; ++row) {
    for (int column = 1; column <= 100; ++column) {
      const bool on_screen = row <= kRows && column <= kColumns;
      const std::string expected_glyph = row == 25 && column == 80 ? "\xe2\x98\xba" : " ";
      EXPECT_EQ(terminal.glyph(row, column), expected_glyph) << row << "," << column;
      EXPECT_EQ(terminal.style(row, column), on_screen ? "0;97;44" : "0") << row << "," << column;
    }
  }
  EXPECT_EQ(terminal.row(), 12);
  EXPECT_EQ(terminal.column(), 30);
  EXPECT_TRUE(terminal.cursor_visible());
  EXPECT_EQ(terminal.cursor_shape(), "4");
}

TEST(Render, ASmallerWindowShowsTheTopLeftAndTheCursorWithinIt) {
  TextScreen screen;
  screen.move_cursor(24, 1);
  screen.put_text("row 24");
  screen.move_cursor(25, 1);
  screen.put_text("row 25");
  screen.move_cursor(1, 37);
  screen.put_text("edge|cut");
  screen.move_cursor(25, 70);
  // Only the top-left 24 x 41 part is drawn. "edge|cut" starts at column 37, so '|' lands on
  // column 41, and the cursor at 25,70 is held at 24,41, the window's last cell.
  const Viewport window{24, 41};

  VtScreen terminal(24, 41);
  terminal.apply(render(unknown_frame(), frame_of(screen), window));
  EXPECT_EQ(terminal.glyph(24, 1), "r");
  EXPECT_EQ(terminal.glyph(1, 41), "|");
  EXPECT_EQ(terminal.row(), 24);
  EXPECT_EQ(terminal.column(), 41);

  // Nothing beyond the window is ever sent, however the screen changes.
  const Frame before = frame_of(screen);
  screen.move_cursor(25, 1);
  screen.put_text("changed");
  screen.move_cursor(2, 50);
  screen.put_text("changed");
  screen.move_cursor(25, 70);
  // Both changes lie outside the window, and the cursor returns to 25,70, which is held at the
  // same cell, so nothing is sent.
  EXPECT_EQ(render(before, frame_of(screen), window), "");
}

// Many random changes, each rendered against the frame before it, must
// leave a terminal showing exactly the screen.
TEST(Render, SuccessiveFramesKeepATerminalEqualToTheScreen) {
  // The fixed seed makes every run, and any failure, repeat exactly.
  std::mt19937 random(437);
  auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  TextScreen screen;
  VtScreen terminal(kRows, kColumns);
  Frame shown = unknown_frame();
  for (int frame = 0; frame < 200; ++frame) {
    // Each frame writes zero to six runs of up to 90 random bytes, each run at a random place and
    // in random colours, so control bytes and every glyph get exercised.
    for (int change = pick(0, 6); change > 0; --change) {
      screen.set_colours(pick(0, 31), pick(0, 15));
      screen.move_cursor(pick(1, kRows), pick(1, kColumns));
      for (int length = pick(0, 90); length > 0; --length) screen.put_character(static_cast<std::uint8_t>(pick(0, 255)));
    }
    screen.set_cursor_visible(pick(0, 1) == 1);
    screen.set_cursor_shape(pick(0, 7), 7);
    const Frame next = frame_of(screen);
    terminal.apply(render(shown, next));
    shown = next;

    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        const Cell& cell = screen.cell(row, column);
        ASSERT_EQ(terminal.glyph(row, column), cp437_glyph(cell.character)) << frame << ": " << row << "," << column;
        // The style that VtScreen reports is wrapped back into an escape code so it can be
        // compared with sgr_for's output.
        ASSERT_EQ("\x1b[" + terminal.style(row, column) + "m", sgr_for(cell.attribute)) << frame;
      }
    }
    ASSERT_EQ(terminal.row(), screen.cursor().row) << frame;
    ASSERT_EQ(terminal.column(), screen.cursor().column) << frame;
    ASSERT_EQ(terminal.cursor_visible(), screen.cursor().visible) << frame;
    // The expected shape follows the same rule as the cursor cases: a start line of 5 or more
    // shows as underline "4", anything lower as block "2".
    ASSERT_EQ(terminal.cursor_shape(), screen.cursor().start_line >= 5 ? "4" : "2") << frame;
  }
}

}  // namespace
}  // namespace chow
