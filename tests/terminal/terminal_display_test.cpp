/*
 * Tests TerminalDisplay, which turns a TextScreen into bytes written to a terminal. DisplayRig
 * hands the display a writer, a clock and a window-size callback, all bound to its own fields. A
 * test can then move time and resize the window by assigning fields, and can inspect every write.
 * The cases cover how update() checks the clock and paces frames, and how before_input() and
 * refresh() draw at once but skip an unchanged screen. They also cover redrawing after a resize,
 * the notice for a too-small window, drawing through a look's glyph set, and what at_end() leaves
 * behind and stops.
 */
#include "terminal/terminal_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vt_screen.h"

namespace chow {
namespace {

using testing::VtScreen;

using namespace std::chrono_literals;

// A display over a hand-driven clock that records every write.
struct DisplayRig {
  // The callbacks capture this. The fields they read are declared above display, so they are
  // constructed before the display's constructor runs.
  explicit DisplayRig(TerminalLook look = {}) : display(write(), clock(), window_size(), std::move(look)) {}

  // Tests move this by hand; starting past the epoch gives the first frame check a time well clear
  // of zero.
  std::chrono::steady_clock::time_point time = std::chrono::steady_clock::time_point{} + 100s;
  // Counts every call of the clock callback, so a test can bound how often updates look at the
  // time.
  int clock_reads = 0;
  Viewport window;
  std::vector<std::string> writes;
  TextScreen screen;
  TerminalDisplay display;

  // Each write is kept as its own string, so a test can count frames and match each one from its
  // start.
  TerminalDisplay::Writer write() {
    return [this](std::string_view bytes) { writes.emplace_back(bytes); };
  }
  TerminalDisplay::Clock clock() {
    return [this] {
      ++clock_reads;
      return time;
    };
  }
  TerminalDisplay::WindowSize window_size() {
    return [this] { return window; };
  }

  // Writing a character first means every update sees a changed screen, so only pacing can hold a
  // frame back.
  void updates(int count) {
    for (int i = 0; i < count; ++i) {
      screen.put_character('x');
      display.update(screen);
    }
  }
};

// Updates are counted in batches of this size, and the clock is consulted once per batch.
constexpr int kBatch = TerminalDisplay::kUpdatesPerClockCheck;

TEST(TerminalDisplay, UpdatesReadTheClockRarelyAndShowAtMostOneFramePerInterval) {
  DisplayRig rig;
  // One short of a batch: no clock read yet, so nothing may be drawn.
  rig.updates(kBatch - 1);
  EXPECT_EQ(rig.clock_reads, 0);
  EXPECT_TRUE(rig.writes.empty());
  rig.updates(1);
  ASSERT_EQ(rig.writes.size(), 1u);  // the first frame, long after the clock's start

  rig.time += 10ms;
  rig.updates(4 * kBatch);
  EXPECT_EQ(rig.writes.size(), 1u);  // too soon for another
  // The bound allows the first read, up to two reads for each of the four batches, and one spare.
  EXPECT_LE(rig.clock_reads, 1 + 2 * 4 + 1);

  // A full interval since the last frame lets the next batch's check draw a second frame.
  rig.time += TerminalDisplay::kFrameInterval;
  rig.updates(kBatch);
  EXPECT_EQ(rig.writes.size(), 2u);
}

TEST(TerminalDisplay, WaitsForInputAndRefreshesShowAtOnceButNeverAnUnchangedScreen) {
  DisplayRig rig;
  // The first before_input on a fresh display draws the whole screen at once, with no batching or
  // clock check.
  rig.display.before_input(rig.screen);
  ASSERT_EQ(rig.writes.size(), 1u);
  EXPECT_EQ(rig.writes[0].rfind("\x1b[?7l\x1b[0m\x1b[H\x1b[2J", 0), 0u);  // wrap off, then everything

  rig.screen.put_text("ab");
  rig.display.refresh(rig.screen);
  ASSERT_EQ(rig.writes.size(), 2u);
  // Only the two changed cells are sent, after their SGR, with no clear or redraw.
  EXPECT_EQ(rig.writes[1], "\x1b[0;37;40mab");

  rig.display.before_input(rig.screen);
  rig.display.refresh(rig.screen);
  EXPECT_EQ(rig.writes.size(), 2u);
}

// A new window size turns the next before_input into a full redraw that starts by clearing. No
// cursor move to row 21 appears, so nothing is drawn below a 20-row window.
TEST(TerminalDisplay, AResizedWindowIsDrawnAfreshWithinItsSize) {
  DisplayRig rig;
  rig.display.before_input(rig.screen);
  rig.window = Viewport{20, 60};
  rig.display.before_input(rig.screen);
  ASSERT_EQ(rig.writes.size(), 2u);
  EXPECT_EQ(rig.writes[1].rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  EXPECT_EQ(rig.writes[1].find("\x1b[21;"), std::string::npos);
}

// In a 20x70 window the notice takes the window's last row. It is padded with spaces to the full
// width and drawn in the screen's colours there; 14 on 1 comes out as SGR 0;93;44. Once the window
// is 25x80, the text under the notice shows again.
TEST(TerminalDisplay, ASmallWindowNamesTheSizeNeededOnItsLastRowUntilItIsLargeEnough) {
  DisplayRig rig(TerminalLook{"chow43", GlyphSet::utf8()});
  rig.screen.set_colours(14, 1);
  rig.screen.clear();
  rig.screen.move_cursor(20, 1);
  rig.screen.put_text("row twenty of the screen");
  rig.window = Viewport{20, 70};
  VtScreen small(20, 70);
  rig.display.before_input(rig.screen);
  small.apply(rig.writes.back());

  const std::string notice = "chow43 needs an 80x25 terminal; this one is 70x20";
  for (int column = 1; column <= 70; ++column) {
    const auto at = static_cast<std::size_t>(column - 1);
    EXPECT_EQ(small.glyph(20, column), at < notice.size() ? notice.substr(at, 1) : " ") << column;
    EXPECT_EQ(small.style(20, column), "0;93;44") << column;
  }
  EXPECT_EQ(small.glyph(19, 1), " ");

  rig.window = Viewport{25, 80};
  VtScreen large(25, 80);
  rig.display.before_input(rig.screen);
  large.apply(rig.writes.back());
  EXPECT_EQ(large.glyph(20, 1) + large.glyph(20, 2) + large.glyph(20, 3), "row");
  EXPECT_EQ(large.glyph(20, 40), " ");
}

// size_notice is empty when the window is at least 80 columns and 25 rows; otherwise it names the
// program and the window as columns x rows.
TEST(TerminalDisplay, TheSizeNoticeOnlyForAWindowSmallerThanTheScreen) {
  struct Case {
    Viewport window;
    const char* notice;
  };
  const Case cases[] = {
      {{25, 80}, ""},
      {{50, 132}, ""},
      {{20, 70}, "chowcfg needs an 80x25 terminal; this one is 70x20"},
      {{24, 80}, "chowcfg needs an 80x25 terminal; this one is 80x24"},
      {{40, 79}, "chowcfg needs an 80x25 terminal; this one is 79x40"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(size_notice("chowcfg", c.window), c.notice) << c.window.columns << "x" << c.window.rows;
  }
}

TEST(TerminalDisplay, DrawsInTheGlyphsOfItsLook) {
  DisplayRig rig(TerminalLook{"chow43", glyphs_for_codeset("ANSI_X3.4-1968")});
  rig.screen.put_text("\xda\xc4\xbf\xdc\x82");
  rig.display.before_input(rig.screen);
  EXPECT_NE(rig.writes.back().find("+-+#?"), std::string::npos) << rig.writes.back();
}

// at_end moves to the lower of the cursor row and the last row in use, then ends that line and
// clears below. It turns wrap back on, resets the cursor shape and shows the cursor. A cleared
// non-black screen counts as used down to row 25; a cleared black one does not.
TEST(TerminalDisplay, AtTheEndTheShellPromptComesBelowTheLastRowInUse) {
  struct Case {
    const char* name;
    void (*draw)(TextScreen&);
    int row;
  };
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
    // at_end makes two writes, and the closing sequence is the second.
    ASSERT_EQ(rig.writes.size(), 2u) << c.name;
    EXPECT_EQ(rig.writes[1], "\x1b[0m\x1b[" + std::to_string(c.row) + ";1H\r\n\x1b[J\x1b[?7h\x1b[0 q\x1b[?25h")
        << c.name;
  }
}

// The prompt row is clamped to the window's last row (10 here, not 25). After at_end, neither
// updates nor before_input write anything more.
TEST(TerminalDisplay, AtTheEndInASmallWindowThePromptStaysInsideIt) {
  DisplayRig rig;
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
