#pragma once
// The table the captures run from, and the steps they share. Internal to the
// captures.

#include <string_view>

#include "splitter/board.h"
#include "splitter/capture.h"
#include "splitter/error_screens.h"

namespace chow {

struct RecipeFormat;
using CaptureRoutine = Flow (*)(SplitterState&, const RecipeFormat&);
using LineTest = bool (*)(std::string_view line);

struct RecipeFormat {
  RecipeKind kind;
  /// How a check names the format.
  std::string_view name;
  /// Foreground set on blue each time through the capture loop; kNoColour
  /// where the capture sets its colour only when it closes.
  int colour;
  IntermediateFile file;
  BoardGroup group;
  /// Shown when the 201st line would be stored.
  ErrorScreen too_long;
  LineTest ends_recipe;
  CaptureRoutine capture;
  /// A line that, read inside the recipe, shows the format's error screen
  /// for that very line; nullptr where none does.
  LineTest refuses_line = nullptr;
  /// The test the recipe's second line must pass, or the capture is
  /// abandoned; nullptr where any second line will do.
  LineTest second_line_test = nullptr;
  /// Empty lines stored behind the end marker.
  int closing_empty_lines = 0;
};

inline constexpr int kNoColour = -1;

Flow capture_common(SplitterState& state, const RecipeFormat& format);
Flow capture_larderly(SplitterState& state, const RecipeFormat& format);
Flow capture_mealmaster_importable(SplitterState& state, const RecipeFormat& format);
Flow capture_mealmaster_extract(SplitterState& state, const RecipeFormat& format);

/// The end test of the importable capture: a "-----" footer, a line of
/// hyphens, a "--- " tear line, 20 hyphens at column 30, a lone "MMMMM", or
/// the next recipe's header where a footer is missing. Dividers never end it.
bool is_importable_end(std::string_view line);

/// The end test of the extract capture: 13 hyphens or "+-+-+-+-+-+-+" at
/// column 26, or a row of five or more hyphens and nothing else but
/// trailing blanks.
bool is_extract_end(std::string_view line);

/// A sub-recipe heading such as "-----GRAVY-----": "-----", a label that is
/// more than hyphens and blanks, and at least five hyphens at the end.
bool is_labelled_divider(std::string_view line);

/// An in-text divider: the first character that is not a blank is "~".
bool is_tilde_divider(std::string_view line);

/// The footer of a recipe framed by "MMMMM": that word alone, trailing
/// blanks aside.
bool is_mmmmm_footer(std::string_view line);

inline constexpr std::string_view kMealMasterName = "Meal-Master";

/// Adds 1 to the fill count, sets the format's colour and shows the
/// format's error screen when the count passes the buffer's capacity.
void open_position_or_fail(SplitterState& state, const RecipeFormat& format);

/// Stores the current line at the open position and reads the next line.
/// When the input is exhausted the recipe under way is cut off: it shows
/// the format's error screen naming the recipe's first line, except a
/// recipe that holds only a first line its second-line test would judge,
/// which is dropped: then false.
bool store_and_read_next(SplitterState& state, const RecipeFormat& format);

/// The closing of the common loop: the last captured line becomes a single
/// blank, the end marker (and any empty lines) follow, the recipe is written
/// and the board advanced.
void close_recipe(SplitterState& state, const RecipeFormat& format);

/// Writes the buffer to `file` and advances the board for `group`.
void finish_recipe(SplitterState& state, IntermediateFile file, BoardGroup group);

}  // namespace chow
