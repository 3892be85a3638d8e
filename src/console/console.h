#pragma once
// The screen operations every screen of both programs is built from.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "terminal/display.h"
#include "terminal/keyboard.h"
#include "terminal/screen.h"
#include "terminal/speaker.h"

namespace chow {

/// Colour numbers of the 16-colour PC text palette.
namespace colour {
constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5,
              kBrown = 6, kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10,
              kLightCyan = 11, kLightRed = 12, kLightMagenta = 13, kYellow = 14,
              kBrightWhite = 15;
}

/// The text Console::put_number writes, built without allocating.
struct NumberText {
  std::array<char, 24> bytes{};
  std::size_t length = 0;
  std::string_view view() const { return {bytes.data(), length}; }
};
/// A sign place (blank or "-"), the digits, one trailing blank: " 57 ", "-3 ".
NumberText number_text(long long number);

/// Something kept on the screen that changes far more often than anyone looks
/// at it (the line counter): the console draws it only before the next screen
/// operation or look at the screen, so the screen is the same as if it had
/// been drawn at every change.
class DeferredDrawing {
 public:
  virtual void draw() = 0;

 protected:
  ~DeferredDrawing() = default;
};

class Console {
 public:
  Console(TextScreen& screen, Keyboard& keyboard, Speaker& speaker, Display& display);

  /// Every cell a space in the current colours; cursor to row 1, column 1.
  void clear_screen();
  /// Colours already in force change nothing, so they draw nothing deferred.
  /// Captures set their colour for every line, so that case stays inline.
  void set_colours(int foreground, int background) {
    if (foreground == screen_.foreground() && background == screen_.background()) return;
    change_colours(foreground, background);
  }
  void move_cursor(int row, int column) {
    draw_deferred();
    screen_.move_cursor(row, column);
  }

  /// The one drawing kept deferred (nullptr: none); nothing is pending.
  void defer(DeferredDrawing* drawing) {
    deferred_ = drawing;
    deferred_pending_ = false;
  }
  /// The deferred drawing has changed and is drawn before the screen is next
  /// drawn on or looked at.
  void mark_deferred_pending() { deferred_pending_ = deferred_ != nullptr; }
  /// Draws the deferred drawing now if it has changed.
  void draw_deferred() {
    if (!deferred_pending_) return;
    deferred_pending_ = false;
    deferred_->draw();
  }

  /// Shows or hides the cursor; the shape stays.
  void set_cursor(bool visible);
  /// Shape from `start_line` to `start_line`.
  void set_cursor(bool visible, int start_line);
  void set_cursor(bool visible, int start_line, int stop_line);
  /// Writes at the cursor; the cursor ends just right of the text.
  void put_text(std::string_view text) {
    draw_deferred();
    screen_.put_text(text);
    display_.update(screen_);
  }
  /// As put_text, then the cursor moves to column 1 of the next row.
  void put_line(std::string_view text = {});
  /// A sign place (blank or "-"), the digits, one trailing blank: " 57 ", "-3 ".
  void put_number(long long number);
  /// The next key without waiting, or empty text (see Keyboard::read_key).
  std::string read_key();
  /// Waits for any key and discards it; a key typed earlier counts.
  void wait_for_key();
  /// Shows the screen and sleeps until a key may be waiting, taking none:
  /// for key loops of their own that poll read_key.
  void wait_for_input();
  /// A single-line frame over rows top..bottom and columns left..right; the
  /// interior is cleared to the current colours.
  void draw_box(int top, int bottom, int left, int right);
  /// Clears the screen and plays the falling sweep from 2000 Hz to 1000 Hz.
  void alarm_sweep();
  void play_tone(int frequency, float duration_ticks);
  /// One line typed at the cursor, echoed, Backspace honoured, ended by
  /// Enter; the line end is not part of the result. The screen is shown to
  /// the user (or printed in batch use) once before the first key.
  std::string read_reply();
  /// Drops every key that is waiting.
  void discard_waiting_keys();

  /// The screen as it stands, deferred drawing included.
  TextScreen& screen() {
    draw_deferred();
    return screen_;
  }
  /// The screen without what is still deferred.
  const TextScreen& screen() const { return screen_; }
  Display& display() { return display_; }

 private:
  void change_colours(int foreground, int background);

  TextScreen& screen_;
  Keyboard& keyboard_;
  Speaker& speaker_;
  Display& display_;
  DeferredDrawing* deferred_ = nullptr;
  bool deferred_pending_ = false;
};

}  // namespace chow
