/*
 * Exercises the Console against a TextScreen, a scripted keyboard, a recording speaker and a
 * recording display. Each case builds a fresh ConsoleRig, so no colours, cursor or keys carry from
 * one case to the next. Screen contents are read back through row_text, attr_at and region.
 * Expected frames are written with box glyphs and turned into screen bytes by frame_picture. The
 * display's snapshots_before_input record what the screen showed each time the console was about
 * to block on the keyboard, which is how the tests check that a prompt was visible during a wait.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "console/frame_picture.h"
#include "support/recording_display.h"
#include "support/recording_speaker.h"
#include "support/scripted_keyboard.h"

namespace chow {
namespace {

using testing::frame_picture;

// Members are built in declaration order, so the screen, keyboard, speaker and display all exist
// before the console that is handed them is constructed; console must stay the last member.
struct ConsoleRig {
  TextScreen screen;
  ScriptedKeyboard keyboard;
  RecordingSpeaker speaker;
  RecordingDisplay display;
  Console console{screen, keyboard, speaker, display};
};

/// Columns `left`..`right` of rows `top`..`bottom`, as code page 437 bytes.
std::vector<std::string> region(const TextScreen& screen, int top, int bottom, int left, int right) {
  // Columns are 1-based, so left 1 and right 10 take substr(0, 10) of each row.
  std::vector<std::string> rows;
  for (int row = top; row <= bottom; ++row) {
    rows.push_back(row_text(screen, row).substr(static_cast<std::size_t>(left - 1),
                                                static_cast<std::size_t>(right - left + 1)));
  }
  return rows;
}

struct ColourCase {
  int foreground, background;
  std::uint8_t attribute;
};

TEST(ConsoleColours, CellsWrittenAfterSetColoursFollowTheAttributeRule) {
  // The expected byte is read off these cases: background & 7 in bits 4-6, foreground & 15 in the
  // low nibble, and 0x80 added for foregrounds 16-31. For example, 20 on 15 gives 0x80 | 0x70 |
  // 0x04 = 0xF4.
  const ColourCase cases[] = {
      {15, 1, 0x1F},  // normal screens
      {14, 1, 0x1E},  // error screens
      {15, 8, 0x0F},  // background 8 shows as black
      {7, 9, 0x17},   // backgrounds above 7 lose their bright bit
      {31, 1, 0x9F},  // foregrounds 16-31 blink
      {20, 15, 0xF4},
      {0, 0, 0x00},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.foreground) + " on " + std::to_string(c.background));
    ConsoleRig rig;
    rig.console.set_colours(c.foreground, c.background);
    // Checking the far corner, row 25 column 80, shows that clear_screen fills the whole screen in
    // the current colours.
    rig.console.clear_screen();
    EXPECT_EQ(attr_at(rig.screen, 25, 80), c.attribute);
    rig.console.move_cursor(3, 3);
    rig.console.put_text("A");
    rig.console.put_number(7);
    // "A" lands in column 3, the number's sign place in column 4 and the 7 in column 5. The box
    // corner is at row 5 column 10 and an interior cell at row 6 column 12, so text, number, frame
    // and interior are all checked.
    rig.console.draw_box(5, 7, 10, 14);
    EXPECT_EQ(attr_at(rig.screen, 3, 3), c.attribute);
    EXPECT_EQ(attr_at(rig.screen, 3, 5), c.attribute);
    EXPECT_EQ(attr_at(rig.screen, 5, 10), c.attribute);
    EXPECT_EQ(attr_at(rig.screen, 6, 12), c.attribute);
  }
}

TEST(ConsoleColours, ColoursOutOfRangeAreRefusedAndTheLastGoodOnesStay) {
  ConsoleRig rig;
  rig.console.set_colours(14, 1);
  // Foreground 32, background 16 and foreground -1 are each rejected, while 31 and 15 were
  // accepted above. The attribute stays 0x1E from 14 on 1.
  rig.console.set_colours(32, 1);
  rig.console.set_colours(15, 16);
  rig.console.set_colours(-1, 1);
  rig.console.put_text("A");
  EXPECT_EQ(attr_at(rig.screen, 1, 1), 0x1E);
}

struct BoxCase {
  const char* name;
  int top, bottom, left, right;
  // Written in frame glyphs and converted by frame_picture before comparison.
  std::vector<std::string> picture;  // rows 1-6, columns 1-10
  int cursor_row, cursor_column;
};

TEST(DrawBox, FramesOverTextLeaveNoTraceInsideAndTheCursorRightOfTheLastCorner) {
  // The cursor ends on the bottom row one column right of the right edge: right 8 leaves it at
  // column 9, and right 4 at column 5.
  const BoxCase cases[] = {
      {"ordinary", 2, 5, 3, 8,
       {"xxxxxxxxxx", "xx┌────┐xx", "xx│    │xx", "xx│    │xx", "xx└────┘xx", "xxxxxxxxxx"}, 5, 9},
      {"bottom just below top: no side rows", 2, 3, 3, 8,
       {"xxxxxxxxxx", "xx┌────┐xx", "xx└────┘xx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx"}, 3, 9},
      {"right just beside left: corners touch", 2, 5, 3, 4,
       {"xxxxxxxxxx", "xx┌┐xxxxxx", "xx││xxxxxx", "xx││xxxxxx", "xx└┘xxxxxx", "xxxxxxxxxx"}, 5, 5},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    ConsoleRig rig;
    // Filling rows 1-6 with x makes any cell the frame skips show an x, and any interior cell it
    // blanks show as blank.
    for (int row = 1; row <= 6; ++row) {
      rig.console.move_cursor(row, 1);
      rig.console.put_text("xxxxxxxxxx");
    }
    rig.console.draw_box(c.top, c.bottom, c.left, c.right);
    EXPECT_EQ(region(rig.screen, 1, 6, 1, 10), frame_picture(c.picture));
    EXPECT_EQ(rig.screen.cursor().row, c.cursor_row);
    EXPECT_EQ(rig.screen.cursor().column, c.cursor_column);
  }
}

TEST(DrawBox, InteriorTakesTheCurrentBackground) {
  ConsoleRig rig;
  rig.console.set_colours(15, 1);
  rig.console.clear_screen();
  rig.console.set_colours(14, 4);
  rig.console.draw_box(2, 4, 2, 5);
  // 0x4E is 14 on 4, so the interior was cleared in the new colours. Column 6 lies past right edge
  // 5 and keeps 0x1F from the earlier clear.
  EXPECT_EQ(attr_at(rig.screen, 3, 3), 0x4E);
  EXPECT_EQ(attr_at(rig.screen, 3, 6), 0x1F);  // outside the frame
}

TEST(PutNumber, SignPlaceDigitsAndOneTrailingBlankBetweenTwoTexts) {
  struct NumberCase {
    long long number;
    std::string between_a_and_b;
  };
  // A non-negative number gets a blank sign place and a negative one a '-', followed by the digits
  // and one blank. LLONG_MIN shows its full magnitude.
  const NumberCase cases[] = {
      {0, "A 0 B"},
      {57, "A 57 B"},
      {-3, "A-3 B"},
      {32767, "A 32767 B"},
      {32768, "A 32768 B"},
      {-40000, "A-40000 B"},
      {1234567890123LL, "A 1234567890123 B"},
      {LLONG_MAX, "A 9223372036854775807 B"},
      {LLONG_MIN, "A-9223372036854775808 B"},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.number);
    ConsoleRig rig;
    rig.console.put_text("A");
    rig.console.put_number(c.number);
    rig.console.put_text("B");
    // One character past the expected text is compared too, and it must be blank, so nothing is
    // written after B.
    EXPECT_EQ(row_text(rig.screen, 1).substr(0, c.between_a_and_b.size() + 1),
              c.between_a_and_b + " ");
    EXPECT_EQ(rig.screen.cursor().row, 1);  // never ends the line
  }
}

TEST(PutNumber, ANumberInASentenceHasOneBlankBeforeAndTwoBehind) {
  ConsoleRig rig;
  rig.console.put_text("This recipe starts on line");
  rig.console.put_number(1234);
  rig.console.put_text(" in your");
  // Text put after a number keeps its own leading blank. " in your" therefore follows the number's
  // trailing blank, leaving two blanks between 1234 and in.
  EXPECT_EQ(row_text(rig.screen, 1).substr(0, 41), "This recipe starts on line 1234  in your ");
}

TEST(AlarmSweep, ClearsInTheCurrentColoursAndPlaysAllTonesFromHighToLow) {
  ConsoleRig rig;
  rig.console.set_colours(14, 1);
  rig.console.move_cursor(12, 40);
  rig.console.put_text("left over");
  rig.console.alarm_sweep();

  // Every cell, including the earlier "left over", must be a blank in 0x1E, the attribute of 14 on
  // 1.
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      ASSERT_EQ(rig.screen.cell(row, column), (Cell{' ', 0x1E})) << row << "," << column;
    }
  }
  EXPECT_EQ(rig.screen.cursor().row, 1);
  EXPECT_EQ(rig.screen.cursor().column, 1);

  // 101 tones run from 2000 down to 1000 in steps of 10, since i = 100 gives 2000 - 1000. Each
  // lasts 300 / frequency ticks: 0.15 at 2000 and 0.3 at 1000. The exact float comparison needs
  // the console to compute the same division.
  ASSERT_EQ(rig.speaker.tones.size(), 101u);
  for (std::size_t i = 0; i < rig.speaker.tones.size(); ++i) {
    const int frequency = 2000 - 10 * static_cast<int>(i);
    SCOPED_TRACE(frequency);
    EXPECT_EQ(rig.speaker.tones[i].frequency, frequency);
    EXPECT_EQ(rig.speaker.tones[i].duration_ticks, 300.0f / static_cast<float>(frequency));
  }
  EXPECT_FLOAT_EQ(rig.speaker.tones.front().duration_ticks, 0.15f);
  EXPECT_FLOAT_EQ(rig.speaker.tones.back().duration_ticks, 0.3f);
}

TEST(WaitForKey, AnyKeyEndsTheWaitAndIsTakenAloneWithoutATrace) {
  struct WaitCase {
    const char* name;
    std::deque<std::string> script;
    std::size_t keys_left;
  };
  // A two-byte string starting with NUL is one extended key, and an empty string is a poll that
  // finds nothing. In every case exactly one key is consumed and one entry is left.
  const WaitCase cases[] = {
      {"function key", {std::string("\0;", 2), "x"}, 1},
      {"arrow key", {std::string("\0H", 2), "x"}, 1},
      {"letter typed before the wait", {"a", "b"}, 1},
      {"nothing waiting at first", {"", "", "a", "b"}, 1},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ConsoleRig rig;
    rig.keyboard = ScriptedKeyboard(c.script);
    rig.console.move_cursor(4, 4);
    rig.console.put_text("Press a key");
    // A copy of all cells taken before the wait shows that wait_for_key writes nothing.
    const TextScreen::Cells before = rig.screen.cells();
    rig.console.wait_for_key();
    EXPECT_EQ(rig.keyboard.keys_read(), 1);
    EXPECT_EQ(rig.keyboard.keys_left(), c.keys_left);
    EXPECT_TRUE(rig.screen.cells() == before);
    // A terminal must show the prompt before the program sleeps on the keyboard.
    ASSERT_EQ(rig.display.snapshots_before_input.size(), 1u);
    // Snapshot rows are 0-based, so index 3 is screen row 4, and substr(3, 11) starts at column 4.
    EXPECT_EQ(rig.display.snapshots_before_input[0][3].substr(3, 11), "Press a key");
  }
}

TEST(ReadReply, EchoesHonoursBackspaceAndEndsOnEnter) {
  ConsoleRig rig;
  // The leading backspace erases nothing because the reply is empty. Backspace removes c, while
  // the function key, \x01 and the empty poll add nothing, and Enter ends the reply with "left for
  // later" unread. The reply is "abd".
  rig.keyboard = ScriptedKeyboard({"\b", "a", "b", "c", "\b", std::string("\0;", 2), "\x01", "",
                                   "d", "\r", "left for later"});
  rig.console.move_cursor(3, 1);
  rig.console.put_text("Name? ");
  EXPECT_EQ(rig.console.read_reply(), "abd");
  EXPECT_EQ(row_text(rig.screen, 3).substr(0, 11), "Name? abd  ");
  EXPECT_EQ(rig.screen.cursor().row, 4);
  EXPECT_EQ(rig.screen.cursor().column, 1);
  EXPECT_EQ(rig.keyboard.keys_left(), 1u);
  // One snapshot covers the whole reply, not one per key.
  ASSERT_EQ(rig.display.snapshots_before_input.size(), 1u);
  EXPECT_EQ(rig.display.snapshots_before_input[0][2].substr(0, 6), "Name? ");
}

TEST(ReadReply, BackspaceErasesTheRightCellAtTheRowEnd) {
  ConsoleRig rig;
  // From column 78, x, y and z fill columns 78-80 and the first backspace erases z. w takes column
  // 80 and v wraps to row 11 column 1. The next two backspaces erase v, then w back on row 10, and
  // u lands at column 80. Row 11 ends blank.
  rig.keyboard = ScriptedKeyboard({"x", "y", "z", "\b", "w", "v", "\b", "\b", "u", "\r"});
  rig.console.move_cursor(10, 78);
  EXPECT_EQ(rig.console.read_reply(), "xyu");
  EXPECT_EQ(row_text(rig.screen, 10).substr(77), "xyu");
  EXPECT_EQ(row_text(rig.screen, 11), std::string(80, ' '));
}

TEST(ReadReply, BackspaceFollowsTheEchoWhenTheScreenScrolls) {
  ConsoleRig rig;
  // At column 79, a and b fill the last two cells and c scrolls the screen, landing on row 25. The
  // two backspaces erase c and then b, now on row 24.
  rig.keyboard = ScriptedKeyboard({"a", "b", "c", "\b", "\b", "\r"});
  rig.console.move_cursor(25, 79);
  EXPECT_EQ(rig.console.read_reply(), "a");
  // Typing "c" scrolled "ab" up to row 24; the erasing went back up there.
  EXPECT_EQ(row_text(rig.screen, 24).substr(78), "a ");
  EXPECT_EQ(row_text(rig.screen, 25), std::string(80, ' '));
  EXPECT_EQ(rig.screen.cursor().row, 25);
}

}  // namespace
}  // namespace chow
