#pragma once
// The captures: from a recipe's first line to its end marker, into the recipe
// buffer and then, in one go, into the format's intermediate file.

#include <cstddef>
#include <string_view>

#include "splitter/splitter_state.h"

namespace chow {

enum class RecipeKind {
  kLarderly,
  kCompuChef,
  kMrs,
  kVittles,
  kOther,
  kGriddle,
  kMealMasterImportable,
  kMealMasterExtract,
};

/// Captures the recipe whose first line is the current line. Returns kGoOn
/// once the recipe has been written and the board advanced (or a Griddle
/// capture abandoned), kExamineAgain when the line that ended the recipe is
/// to be examined again as the current line, kEndOfFile when a Griddle
/// capture holding only its first line met the end of its file. A recipe
/// too long, malformed or cut off by the end of its file is reported to the
/// problem handler (stop_on_problem).
Flow capture_recipe(SplitterState& state, RecipeKind kind);

/// How a check names the format: "OTHER", "Meal-Master", ...
std::string_view format_name(RecipeKind kind);

/// What the Meal-Master extract header decides: the header put in its place,
/// the closing line, the colour the recipe is closed in and its file.
struct MealMasterLayout {
  std::string_view header;
  std::size_t closing_hyphens;
  int colour;
  IntermediateFile file;
};

/// Layout 1 (v6.14), 2 (v6.15) or 3 (v6.2 and later).
const MealMasterLayout& mealmaster_layout(int code);

}  // namespace chow
