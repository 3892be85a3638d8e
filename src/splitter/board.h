#pragma once
// The progress board of the first phase: the line counter in row 1 and, per
// group of recipe formats, three rows in which every written recipe leaves a
// glyph.

#include <array>
#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace chow {

/// In the order of the board's rows (Other on rows 3-5 ... Vittles on 21-23).
enum class BoardGroup { kOther, kLarderly, kCompChef, kMealMast, kMrsMast, kGriddle, kVittles };
inline constexpr int kBoardGroupCount = 7;

/// The text of a board count, which must fit in columns 1 to 5, before the
/// label: up to 999 put_number's text (" 57 "); beyond, the sign place and at
/// most four characters padded with blanks to five: " 1234", " 12k ", " 3M  ".
NumberText board_count_text(long long count);

/// The group's label as the board shows it, without its trailing blanks.
std::string_view board_label(BoardGroup group);

class ProgressBoard final : private DeferredDrawing {
 public:
  explicit ProgressBoard(Console& console);
  /// Draws a counted line still pending: the board goes before its screen.
  ~ProgressBoard();
  ProgressBoard(const ProgressBoard&) = delete;
  ProgressBoard& operator=(const ProgressBoard&) = delete;

  /// Each group's label at column 6 of its first row, in the colours in force.
  void draw_board_labels();
  /// "Input File Line #" and the number at row 1, column 25, in the colours in force.
  void show_line_counter(long long line_number);
  /// show_line_counter as the screen is next drawn on or looked at, in the
  /// colours in force now (a change of colours draws it first). Every few
  /// thousand lines it is drawn at once, so that a terminal keeps showing
  /// the count go up while nothing else is drawn.
  void count_line(long long line_number) {
    counted_line_ = line_number;
    console_.mark_deferred_pending();
    if (line_number % kLinesPerDraw == 0) console_.draw_deferred();
  }
  /// Counts one more recipe of the group and draws its glyph in the colours
  /// in force; past the last glyph cell only the count grows.
  void advance_board(BoardGroup group);
  /// Recipes written in the group so far.
  long long recipes_in(BoardGroup group) const;
  /// Each group's count (board_count_text) at column 1 of its first row, each
  /// followed by a line end.
  void show_counts();

 private:
  /// True while row 1 still holds the last counter drawn, in the colours in
  /// force, with the cursor right behind it: nothing touched the screen since.
  bool counter_still_shown() const;
  void draw() override { show_line_counter(counted_line_); }

  static constexpr long long kLinesPerDraw = 4096;
  Console& console_;
  long long counted_line_ = 0;
  // The counter is drawn for every input line; remembering the last one lets
  // the next draw rewrite only the digits that changed.
  NumberText shown_number_;
  long long shown_value_ = 0;
  std::uint64_t version_after_counter_ = 0;
  std::uint8_t attribute_of_counter_ = 0;
  bool counter_drawn_ = false;
  // Each counter starts at 13, so that the first glyph lands in column 14,
  // right behind the label.
  std::array<long long, kBoardGroupCount> counters_;
};

}  // namespace chow
