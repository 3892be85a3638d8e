/*
 * Wraps a TextScreen, Keyboard, Speaker and Display. Every operation that draws on or waits at the
 * screen first calls draw_deferred, so a pending deferred drawing lands before anything else.
 * Writes end with display_.update, and waits call before_input or refresh so that the screen is
 * shown before a key is taken. read_reply echoes typed characters and records where each one
 * landed, so Backspace can undo them even after wrapping or scrolling. number_text formats a
 * number into a fixed array without allocating.
 */
#include "console/console.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace chow {

namespace {
constexpr std::uint8_t kTopLeft = 218, kTopRight = 191, kBottomLeft = 192, kBottomRight = 217,
                       kHorizontal = 196, kVertical = 179;
// Both Backspace and Delete erase in read_reply. Enter is a carriage return, and read_reply also
// accepts '\n'.
constexpr char kBackspace = 8, kDelete = 127, kEnter = '\r';
}  // namespace

Console::Console(TextScreen& screen, Keyboard& keyboard, Speaker& speaker, Display& display)
    : screen_(screen), keyboard_(keyboard), speaker_(speaker), display_(display) {}

void Console::clear_screen() {
  draw_deferred();
  screen_.clear();
  display_.update(screen_);
}

void Console::change_colours(int foreground, int background) {
  draw_deferred();
  screen_.set_colours(foreground, background);
}

void Console::set_cursor(bool visible) {
  draw_deferred();
  screen_.set_cursor_visible(visible);
}

void Console::set_cursor(bool visible, int start_line) { set_cursor(visible, start_line, start_line); }

void Console::set_cursor(bool visible, int start_line, int stop_line) {
  draw_deferred();
  screen_.set_cursor_visible(visible);
  screen_.set_cursor_shape(start_line, stop_line);
}

void Console::put_line(std::string_view text) {
  draw_deferred();
  screen_.put_text(text);
  screen_.new_line();
  display_.update(screen_);
}

// Negating through unsigned arithmetic keeps the most negative long long defined: its magnitude
// wraps to the positive value that a signed negation could not hold. 24 bytes hold the sign, at
// most 20 digits and the blank. Worked example: -3 gives magnitude 3, then "-", "3", " ", so the
// text is "-3 " with length 3.
NumberText number_text(long long number) {
  // The magnitude unsigned, so that the smallest value has one too.
  const unsigned long long magnitude =
      number < 0 ? 0ULL - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
  NumberText text;
  char* const first = text.bytes.data();
  first[0] = number < 0 ? '-' : ' ';
  // Room is left for the trailing blank behind the longest magnitude.
  char* const end = std::to_chars(first + 1, first + text.bytes.size() - 1, magnitude).ptr;
  *end = ' ';
  // The length counts the sign place, the digits and the blank: 57 gives " 57 ", length 4.
  text.length = static_cast<std::size_t>(end + 1 - first);
  return text;
}

void Console::put_number(long long number) { put_text(number_text(number).view()); }

std::string Console::read_key() { return keyboard_.read_key(); }

// Polls first, so a key typed earlier is taken at once; the loop sleeps only while nothing is
// waiting.
void Console::wait_for_key() {
  draw_deferred();
  display_.before_input(screen_);
  for (;;) {
    if (!keyboard_.read_key().empty()) return;
    keyboard_.wait_for_input();
  }
}

void Console::wait_for_input() {
  draw_deferred();
  display_.refresh(screen_);
  keyboard_.wait_for_input();
}

// The horizontal run is right minus left minus 1, clamped to 0. For left 10 and right 20, the
// corners sit in columns 10 and 20 with 9 dashes between them. Rows top+1 to bottom-1 get sides
// and blanks, so with bottom equal to top+1 there are no interior rows.
void Console::draw_box(int top, int bottom, int left, int right) {
  const std::string horizontal(static_cast<std::size_t>(std::max(0, right - left - 1)),
                               static_cast<char>(kHorizontal));
  const std::string interior(horizontal.size(), ' ');
  auto edge = [](std::uint8_t character) { return std::string(1, static_cast<char>(character)); };
  draw_deferred();

  screen_.move_cursor(top, left);
  screen_.put_text(edge(kTopLeft) + horizontal + edge(kTopRight));
  for (int row = top + 1; row <= bottom - 1; ++row) {
    screen_.move_cursor(row, left);
    screen_.put_text(edge(kVertical) + interior + edge(kVertical));
  }
  screen_.move_cursor(bottom, left);
  screen_.put_text(edge(kBottomLeft) + horizontal + edge(kBottomRight));
  display_.update(screen_);
}

void Console::alarm_sweep() {
  clear_screen();
  display_.refresh(screen_);
  // There are 101 tones, stepping by 10 Hz. Each lasts 300/frequency ticks: 0.15 at 2000 Hz and
  // 0.3 at 1000 Hz, so the sweep slows as it falls.
  for (int frequency = 2000; frequency >= 1000; frequency -= 10) {
    play_tone(frequency, 300.0f / static_cast<float>(frequency));
  }
}

void Console::play_tone(int frequency, float duration_ticks) {
  draw_deferred();
  speaker_.play_tone(frequency, duration_ticks);
}

namespace {
// The zero-based cell index counted row by row: row 1, column 1 is 0, and row 2, column 1 is
// kColumns.
int offset_of(int row, int column) { return (row - 1) * kColumns + (column - 1); }

/// Writes one character of a reply and records the screen offset where it
/// landed, so that Backspace can erase the right cell even across a row end
/// or after the screen has scrolled.
void echo_character(TextScreen& screen, std::uint8_t character, std::vector<int>& echoed_at) {
  const Cursor before = screen.cursor();
  screen.put_character(character);
  const Cursor& after = screen.cursor();
  // A character written in column 80 leaves the cursor there until the next
  // one wraps, so where a character landed follows from both positions.
  const bool stayed = after.row == before.row && after.column == before.column;
  const int landed = stayed ? offset_of(before.row, before.column)
                            : offset_of(after.row, after.column - 1);
  // When the cursor already waits at the bottom-right cell, the next character wraps and scrolls
  // the screen, landing at row kRows, column 1. Every earlier cell moves up one row, so each
  // recorded offset drops by kColumns, and those scrolled off the top go negative.
  const bool scrolled = before.row == kRows && before.column == kColumns &&
                        landed == offset_of(kRows, 1);
  if (scrolled) {
    for (int& earlier : echoed_at) earlier -= kColumns;
  }
  echoed_at.push_back(landed);
}
}  // namespace

std::string Console::read_reply() {
  draw_deferred();
  display_.before_input(screen_);
  std::string reply;
  std::vector<int> echoed_at;
  for (;;) {
    std::string key = keyboard_.read_key();
    if (key.empty()) {
      keyboard_.wait_for_input();
      continue;
    }
    // Keys that arrive as more than one character, such as arrows, are ignored, not echoed.
    if (key.size() != 1) continue;  // keys without a character do nothing here
    char c = key[0];
    if (c == kEnter || c == '\n') break;
    if (c == kBackspace || c == kDelete) {
      if (reply.empty()) continue;
      reply.pop_back();
      const int offset = echoed_at.back();
      echoed_at.pop_back();
      // A negative offset belongs to a character scrolled off the top. It leaves the reply, but no
      // cell is blanked.
      if (offset >= 0) {
        const int row = offset / kColumns + 1, column = offset % kColumns + 1;
        screen_.move_cursor(row, column);
        screen_.put_character(' ');
        screen_.move_cursor(row, column);
      }
    } else if (static_cast<unsigned char>(c) >= 32) {
      reply += c;
      echo_character(screen_, static_cast<std::uint8_t>(c), echoed_at);
    } else {
      continue;
    }
    display_.refresh(screen_);
  }
  // Enter itself is not echoed; only the cursor moves to the start of the next row.
  screen_.new_line();
  display_.update(screen_);
  return reply;
}

void Console::discard_waiting_keys() { keyboard_.discard_waiting_keys(); }

}  // namespace chow
