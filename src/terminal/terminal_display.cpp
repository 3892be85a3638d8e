/*
 * Drives a terminal's picture of a TextScreen. update passes on only every 256th call, and then
 * only once 33 ms have gone by since the last picture. present compares the window size and the
 * screen's version with what was last drawn, builds a Frame, lays a size notice over it when the
 * window is too small, and sends the difference that render produces to the writer in one piece.
 * The take-over sequence goes out once, before the first picture. at_end presents one last time,
 * marks the display ended so that later presents do nothing, and hands the terminal back below the
 * last row in use.
 */
#include "terminal/terminal_display.h"

#include <algorithm>
#include <string>

namespace chow {

namespace {
// Autowrap stays off while the program owns the window, so that the cell at
// the bottom right corner never scrolls an 80x25 window.
constexpr std::string_view kTakeOver = "\x1b[?7l";
constexpr std::string_view kHandBack = "\x1b[?7h\x1b[0 q\x1b[?25h";

// Only the background bits (4-6) make a blank cell count as used. A space with attribute 0x17 is
// in use, because 0x17 AND 0x70 gives 0x10, but a space with attribute 0x87 is not.
bool cell_in_use(const Cell& cell) {
  const bool blank = cell.character == ' ' || cell.character == 0;
  return !blank || (cell.attribute & 0x70) != 0;
}

// Over the whole of the window's last row, so no part of the screen's row
// reads as if it belonged to the notice.
void put_notice(Frame& frame, std::string_view notice, Viewport window, std::uint8_t attribute) {
  // The notice goes on the window's last row but never below frame row 25, so a 70x20 window gets
  // it on row 20.
  const int row = std::min(window.rows, kRows);
  for (int column = 1; column <= kColumns; ++column) {
    const auto at = static_cast<std::size_t>(column - 1);
    // A notice longer than 80 characters is cut at column 80; a shorter one is padded with spaces.
    const char character = at < notice.size() ? notice[at] : ' ';
    frame.cells[static_cast<std::size_t>((row - 1) * kColumns) + at] =
        Cell{static_cast<std::uint8_t>(character), attribute};
  }
}
}  // namespace

TerminalDisplay::TerminalDisplay(Writer write, Clock clock, WindowSize window_size, TerminalLook look)
    : write_(std::move(write)),
      clock_(std::move(clock)),
      window_size_(std::move(window_size)),
      look_(std::move(look)) {}

void TerminalDisplay::update(const TextScreen& screen) {
  // Calls 1 to 255 return at once; the 256th resets the count and reads the clock.
  if (++updates_since_clock_check_ < kUpdatesPerClockCheck) return;
  updates_since_clock_check_ = 0;
  if (clock_() - last_present_ < kFrameInterval) return;
  present(screen);
}

void TerminalDisplay::present(const TextScreen& screen) {
  if (ended_) return;
  const Viewport viewport = window_size_();
  // A new window size forgets the shown frame, so render redraws everything.
  if (viewport != viewport_) {
    viewport_ = viewport;
    shown_ = unknown_frame();
  }
  // This is set before the version check, so a present that finds the screen unchanged still
  // restarts the 33 ms interval.
  last_present_ = clock_();
  if (shown_.known && screen.version() == shown_version_) return;
  Frame next = frame_of(screen);
  const std::string notice = size_notice(look_.program_name, viewport_);
  // The notice takes the screen's current colours.
  if (!notice.empty()) put_notice(next, notice, viewport_, screen.attribute());
  std::string out;
  if (!started_) out += kTakeOver;
  out += render(shown_, next, viewport_, look_.glyphs);
  if (!out.empty()) write_(out);
  started_ = true;
  shown_ = next;
  shown_version_ = screen.version();
}

// The final picture goes out first; the ended_ check then makes a second call write nothing more.
void TerminalDisplay::at_end(const TextScreen& screen) {
  present(screen);
  if (ended_) return;
  ended_ = true;
  // The clamp keeps the row inside the window, so in a 20-row window a used row 25 becomes 20.
  const int row = std::clamp(last_row_in_use(screen), 1, std::max(1, viewport_.rows));
  std::string out = "\x1b[0m\x1b[" + std::to_string(row) + ";1H\r\n\x1b[J";
  out += kHandBack;
  write_(out);
}

std::string size_notice(std::string_view program_name, Viewport window) {
  // Both sizes must reach the screen's; a 100x24 window still gets a notice because 24 is less
  // than 25.
  if (window.rows >= kRows && window.columns >= kColumns) return {};
  return std::string(program_name) + " needs an " + std::to_string(kColumns) + "x" + std::to_string(kRows) +
         " terminal; this one is " + std::to_string(window.columns) + "x" + std::to_string(window.rows);
}

int last_row_in_use(const TextScreen& screen) {
  // The scan stops above the cursor's row, which counts as in use anyway. With the cursor on row 3
  // and text on row 10 the result is 10; with nothing below the cursor it is 3.
  for (int row = kRows; row > screen.cursor().row; --row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (cell_in_use(screen.cell(row, column))) return row;
    }
  }
  return screen.cursor().row;
}

}  // namespace chow
