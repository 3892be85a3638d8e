#pragma once
// The recognition loop: every input line is read through read_input_line and
// held against the ordered first-line tests of the recipe formats.

#include <string_view>

#include "splitter/splitter_state.h"

namespace chow {

/// What the first-line tests make of a line, in the order they are tried.
enum class LineOutcome {
  kSkipped,               // a quote mark (">" or "::") within the first columns
  kMealMasterExtract,     // "Recipe Extracted" at columns 12 to 18
  kMealMasterImportable,  // "----" or "MMMMM-----", and "Meal-Master" at columns 6 to 69
  kLarderly,              // "-Begin" or " -Begin"
  kLarderlyLowerCase,     // "-begin recipe export-"
  kCompuChef,             // 4 blanks and 10 asterisks
  kShiftedCompuChef,      // 5 blanks and 9 asterisks: a header one column off
  kMrs,
  kVittles,
  kOther,
  kGriddle,
  kIgnored,
};

struct Recognition {
  LineOutcome outcome = LineOutcome::kIgnored;
  /// For kMealMasterExtract: the first column where "Recipe Extracted" stands.
  int anchor_column = 0;
};

/// The first test that holds for the line.
Recognition recognise(std::string_view line);

/// A header of the importable layout: the line begins with "----" and
/// "Meal-Master" begins at a column from 6 to 69.
bool is_importable_header(std::string_view line);

/// The same header as the program itself frames it: the line begins with
/// "MMMMM-----" and "Meal-Master" begins at a column from 6 to 69.
bool is_mmmmm_header(std::string_view line);

/// The extract layout (1: v6.14, 2: v6.15, 3: v6.2 and later) from the
/// characters 41 to 43 columns right of the anchor.
int choose_mealmaster_layout(std::string_view header, int anchor_column);

/// Reads the next line into the current line and shows the count of lines
/// read. Returns true when the current file is exhausted: no line was left
/// to read, and nothing was counted. Every line read, the last one included,
/// is examined. Every line of the input goes through here, so it is inline.
inline bool read_input_line(SplitterState& state) {
  if (!state.source.read(state.current_line)) return true;
  state.output.count_line(state.source.lines_read());
  return false;
}

/// Reads and examines lines, running the captures they start, until every
/// input file is exhausted. A capture given up after a problem has the lines
/// behind its first line examined again.
void run_recognition_loop(SplitterState& state);

}  // namespace chow
