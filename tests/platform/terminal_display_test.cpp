/*
 * Tests TerminalDisplay through DisplayRig, which records every write, counts clock reads and lets
 * each test set the clock and the window size. The tests draw on a TextScreen and then check how
 * often frames go out during updates, that before_input and refresh write at once but skip an
 * unchanged screen, that a resize forces a full redraw, and what at_end writes.
 */
#include "platform/terminal_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chow {
namespace {

using namespace std::chrono_literals;

// A display over a hand-driven clock that records every write.
struct DisplayRig {
  // The clock starts 100s past its epoch, so the first clock check already finds a frame due.
  std::chrono::steady_clock::time_point time = std::chrono::steady_clock::time_point{} + 100s;
  int clock_reads = 0;
  Viewport window;
  std::vector<std::string> writes;
  TextScreen screen;
  TerminalDisplay display{[this](std::string_view bytes) { writes.emplace_back(bytes); },
                          [this] {
                            ++clock_reads;
                            return time;
                          },
                          [this] { return window; }};

  // Each update puts one more character, so the screen has always changed and only throttling can
  // hold a frame back.
  void updates(int count) {
    for (int i = 0; i < count; ++i) {
      screen.put_character('x');
      display.update(screen);
    }
  }
};

constexpr int kBatch = TerminalDisplay::kUpdatesPerClockCheck;

TEST(TerminalDisplay, UpdatesReadTheClockRarelyAndShowAtMostOneFramePerInterval) {
  DisplayRig rig;
  rig.updates(kBatch - 1);
  EXPECT_EQ(rig.clock_reads, 0);
  EXPECT_TRUE(rig.writes.empty());
  rig.updates(1);
  ASSERT_EQ(rig.writes.size(), 1u);  // the first frame, long after the clock's start

  rig.time += 10ms;
  rig.updates(4 * kBatch);
  EXPECT_EQ(rig.writes.size(), 1u);  // too soon for another
  // The bound allows one read for the first batch, up to two for each of the four later batches,
  // and one spare.
  EXPECT_LE(rig.clock_reads, 1 + 2 * 4 + 1);

  rig.time += TerminalDisplay::kFrameInterval;
  rig.updates(kBatch);
  EXPECT_EQ(rig.writes.size(), 2u);
}

TEST(TerminalDisplay, WaitsForInputAndRefreshesShowAtOnceButNeverAnUnchangedScreen) {
  DisplayRig rig;
  rig.display.before_input(rig.screen);
  ASSERT_EQ(rig.writes.size(), 1u);
  EXPECT_EQ(rig.writes[0].rfind("\x1b[?7l\x1b[0m\x1b[H\x1b[2J", 0), 0u);  // wrap off, then everything

  rig.screen.put_text("ab");
  rig.display.refresh(rig.screen);
  ASSERT_EQ(rig.writes.size(), 2u);
  // After a full draw, a refresh sends just the new text, led by its colours.
  EXPECT_EQ(rig.writes[1], "\x1b[0;37;40mab");

  // Nothing has changed since the refresh, so neither call writes.
  rig.display.before_input(rig.screen);
  rig.display.refresh(rig.screen);
  EXPECT_EQ(rig.writes.size(), 2u);
}

TEST(TerminalDisplay, AResizedWindowIsDrawnAfreshWithinItsSize) {
  DisplayRig rig;
  rig.display.before_input(rig.screen);
  // 20 rows by 60 columns: the redraw starts with a clear and never addresses row 21.
  rig.window = Viewport{20, 60};
  rig.display.before_input(rig.screen);
  ASSERT_EQ(rig.writes.size(), 2u);
  EXPECT_EQ(rig.writes[1].rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  EXPECT_EQ(rig.writes[1].find("\x1b[21;"), std::string::npos);
}

TEST(TerminalDisplay, AtTheEndTheShellPromptComesBelowTheLastRowInUse) {
  struct Case {
    const char* name;
    void (*draw)(TextScreen&);
    int row;
  };
  // Each row is where the prompt goes: the lower of the cursor's row and the last row with text,
  // except that background 1 fills all 25 rows while background 8 leaves row 1.
  const Case cases[] = {
      {"cleared black screen, cursor at the top", [](TextScreen& s) { s.set_colours(15, 8); s.clear(); }, 1},
      {"text below the cursor", [](TextScreen& s) { s.move_cursor(12, 3); s.put_text("text"); s.move_cursor(5, 1); }, 12},
      {"blue screen", [](TextScreen& s) { s.set_colours(14, 1); s.clear(); s.move_cursor(9, 9); }, 25},
      {"cursor below the text", [](TextScreen& s) { s.put_text("t"); s.move_cursor(20, 5); }, 20},
  };
  for (const Case& c : cases) {
    DisplayRig rig;
    c.draw(rig.screen);
    rig.display.at_end(rig.screen);
    ASSERT_EQ(rig.writes.size(), 2u) << c.name;
    // Reset attributes, go to the row, new line, clear below, then turn wrap back on, restore the
    // cursor shape and show the cursor.
    EXPECT_EQ(rig.writes[1], "\x1b[0m\x1b[" + std::to_string(c.row) + ";1H\r\n\x1b[J\x1b[?7h\x1b[0 q\x1b[?25h")
        << c.name;
  }
}

TEST(TerminalDisplay, AtTheEndInASmallWindowThePromptStaysInsideIt) {
  DisplayRig rig;
  // With only 10 rows, the text on row 25 moves the prompt to row 10.
  rig.window = Viewport{10, 80};
  rig.screen.move_cursor(25, 1);
  rig.screen.put_text("last");
  rig.display.at_end(rig.screen);
  EXPECT_EQ(rig.writes.back().substr(0, 11), "\x1b[0m\x1b[10;1H");

  rig.updates(kBatch);
  rig.display.before_input(rig.screen);
  EXPECT_EQ(rig.writes.size(), 2u);  // nothing after the end
}

}  // namespace
}  // namespace chow
