#include "splitter/capture.h"

#include <iterator>

#include "text/text.h"
#include "splitter/capture_formats.h"
#include "splitter/recognition.h"

namespace chow {

namespace {

bool is_compuchef_end(std::string_view line) { return begins_with(line, "    *** Recipe "); }
bool is_tear_line(std::string_view line) { return begins_with(line, "--- "); }
bool is_mrs_end(std::string_view line) { return is_tear_line(line) || begins_with(line, " --- "); }
bool is_other_end(std::string_view line) { return begins_with(line, kOtherEndLine); }
bool is_griddle_second_line(std::string_view line) { return begins_with(line, "%%%%%  "); }

bool is_larderly_end(std::string_view line) {
  return begins_with(line, "-End") || begins_with(line, " -end ") || begins_with(line, " -End ") ||
         begins_with(line, "-end ");
}

// One row per recipe format. To add a format, give it a row here (its
// colour, file, board group, error screen, end test and capture routine)
// and a first-line test in recognition.cpp.
constexpr RecipeFormat kFormats[] = {
    {RecipeKind::kLarderly, "Larderly", colour::kLightGreen, IntermediateFile::kLarderly, BoardGroup::kLarderly,
     ErrorScreen::kLarderly, is_larderly_end, capture_larderly},
    // A tear line inside a CompuChef recipe means its end marker was missed.
    {RecipeKind::kCompuChef, "CompuChef", colour::kLightCyan, IntermediateFile::kCompChef, BoardGroup::kCompChef,
     ErrorScreen::kCompuChef, is_compuchef_end, capture_common, is_tear_line, nullptr, 1},
    {RecipeKind::kMrs, "MRS", colour::kLightRed, IntermediateFile::kMrsMast, BoardGroup::kMrsMast, ErrorScreen::kMrs,
     is_mrs_end, capture_common},
    {RecipeKind::kVittles, "Vittles", colour::kCyan, IntermediateFile::kVittles, BoardGroup::kVittles,
     ErrorScreen::kVittles, is_tear_line, capture_common},
    {RecipeKind::kOther, "OTHER", colour::kBrightWhite, IntermediateFile::kOther, BoardGroup::kOther, ErrorScreen::kOther,
     is_other_end, capture_common},
    // A row of percent signs is only a Griddle header when the row below it
    // is one too.
    {RecipeKind::kGriddle, "Griddle", colour::kLightMagenta, IntermediateFile::kGriddle, BoardGroup::kGriddle,
     ErrorScreen::kGriddle, is_tear_line, capture_common, nullptr, is_griddle_second_line},
    {RecipeKind::kMealMasterImportable, kMealMasterName, colour::kYellow, IntermediateFile::kImportMmf, BoardGroup::kMealMast,
     ErrorScreen::kMealMaster, is_importable_end, capture_mealmaster_importable},
    // File and closing colour come from the layout chosen from the header.
    {RecipeKind::kMealMasterExtract, kMealMasterName, kNoColour, IntermediateFile::kMealMast, BoardGroup::kMealMast,
     ErrorScreen::kMealMaster, is_extract_end, capture_mealmaster_extract},
};

constexpr bool rows_follow_kinds() {
  for (std::size_t i = 0; i < std::size(kFormats); ++i) {
    if (kFormats[i].kind != static_cast<RecipeKind>(i)) return false;
  }
  return true;
}
static_assert(rows_follow_kinds(), "kFormats holds one row per RecipeKind, in the enum's order");

const RecipeFormat& format_of(RecipeKind kind) { return kFormats[static_cast<std::size_t>(kind)]; }

// True while the line just read is the recipe's second line and the format
// decides by it whether it has a recipe at all.
bool second_line_decides(const RecipeFormat& format, const SplitterState& state) {
  return format.second_line_test != nullptr && state.buffer.count() == 1;
}

bool is_abandoned(const RecipeFormat& format, const SplitterState& state) {
  return second_line_decides(format, state) && !format.second_line_test(state.current_line);
}

}  // namespace

std::string_view format_name(RecipeKind kind) { return format_of(kind).name; }

Flow capture_recipe(SplitterState& state, RecipeKind kind) {
  const RecipeFormat& format = format_of(kind);
  const Flow flow = format.capture(state, format);
  state.source.end_capture();
  return flow;
}

void open_position_or_fail(SplitterState& state, const RecipeFormat& format) {
  state.buffer.open_position();
  if (format.colour != kNoColour) state.set_capture_colour(format.colour);
  if (state.buffer.count() > RecipeBuffer::kCapacity) {
    // Counted back from the line that would not fit: the recipe's first line
    // when every place holds an input line, the line before it when the
    // capture inserted an empty line.
    stop_on_problem(state, format.too_long, state.source.line_number() - RecipeBuffer::kCapacity, format.name,
                    "no end line within 200 lines");
  }
}

void finish_recipe(SplitterState& state, IntermediateFile file, BoardGroup group) {
  write_recipe(state.buffer, state.output, file, group);
  if (state.problems.follows_lines()) state.problems.recipe_written(state.source.capture_first_line());
}

namespace {

void abandon_capture(SplitterState& state, bool second_line_read) {
  state.buffer.clear();
  // No recipe took these lines: behind a problem they are set aside too.
  if (!state.problems.follows_lines()) return;
  state.problems.pass_over(state.source.capture_first_line_text());
  if (second_line_read) state.problems.pass_over(state.current_line);
}

}  // namespace

void close_recipe(SplitterState& state, const RecipeFormat& format) {
  // The line before the end marker is overwritten, not moved: whatever it
  // held is lost, as the converters expect a blank there.
  state.buffer.store(" ");
  state.buffer.add(state.current_line);
  for (int i = 0; i < format.closing_empty_lines; ++i) state.buffer.add("");
  finish_recipe(state, format.file, format.group);
}

bool store_and_read_next(SplitterState& state, const RecipeFormat& format) {
  state.buffer.store(state.current_line);
  if (!read_input_line(state)) return true;
  // A row of percent signs at the very end of a mail is a signature box,
  // not a Griddle recipe, just as its second-line test would decide.
  if (second_line_decides(format, state)) {
    abandon_capture(state, false);
    return false;
  }
  // A recipe whose end line never came is not dropped without a word: the
  // screen names its first line, and its end line is what is missing.
  stop_on_problem(state, format.too_long, state.source.capture_first_line(), format.name,
                  "no end line before the end of the file");
}

Flow capture_common(SplitterState& state, const RecipeFormat& format) {
  for (;;) {
    open_position_or_fail(state, format);
    if (!store_and_read_next(state, format)) return Flow::kEndOfFile;
    if (format.refuses_line != nullptr && format.refuses_line(state.current_line)) {
      stop_on_problem(state, format.too_long, state.source.line_number(), format.name,
                      "a tear line before the end line");
    }
    if (is_abandoned(format, state)) {
      abandon_capture(state, true);
      return Flow::kGoOn;
    }
    if (format.ends_recipe(state.current_line)) break;
  }
  close_recipe(state, format);
  return Flow::kGoOn;
}

}  // namespace chow
