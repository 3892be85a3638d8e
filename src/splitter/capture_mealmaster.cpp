// The two Meal-Master captures: the importable layout of v6.2 and later, and
// the extract layouts whose header the recognition loop has replaced.
#include <array>
#include <string>

#include "text/text.h"
#include "splitter/capture_formats.h"
#include "splitter/recognition.h"

namespace chow {

namespace {

constexpr std::array<MealMasterLayout, 3> kLayouts = {{
    {kExtractHeader614, kClosingHyphens614, colour::kLightMagenta, IntermediateFile::kMealMast},
    {kExtractHeader615, kClosingHyphens, colour::kLightMagenta, IntermediateFile::kMealMast},
    {kImportableHeader, kClosingHyphens, colour::kYellow, IntermediateFile::kImportMmf},
}};
static_assert(kLayouts[0].header.size() == 77 && kLayouts[1].header.size() == 79 &&
              kLayouts[2].header.size() == 74);

constexpr std::size_t kRewrittenPrefix = 13, kRewrittenMaximum = kRewrittenPrefix + 66;
constexpr std::size_t kDividerWidth = 74;
constexpr std::size_t kDividerClosingHyphens = 5;
constexpr std::size_t kShortFooterHyphens = 5;

void drop_leading_blanks(std::string& line) { line.erase(0, line.size() - trim_leading_spaces(line).size()); }

// The head of a recipe: where its title, categories and servings lines
// stand, the recipe's third to fifth lines.
constexpr int kFirstHeadCount = 2, kLastHeadCount = 4;
bool is_head_position(int count) { return count >= kFirstHeadCount && count <= kLastHeadCount; }
// The extract layout has no empty line to insert: its head is the 2nd to 5th line.
constexpr int kLastExtractHeadCount = 4;
bool is_extract_head_position(int count) { return count >= 1 && count <= kLastExtractHeadCount; }

enum class HeadSpacing { kImportable, kExtract };

struct HeadLabel {
  std::string_view label;
  std::string_view written_as;  // the label as the importer wants it
  std::string_view importable_indentation;
  std::string_view extract_indentation;
  bool is_servings;
};
// Later versions label their head lines and leave out those they have
// nothing for, so a label says more than a position; "Yield:" is their
// servings line. The two layouts indent the servings line differently.
constexpr HeadLabel kHeadLabels[] = {
    {kMealMasterTitle.label, kMealMasterTitle.label, kMealMasterTitle.indentation, kMealMasterTitle.indentation,
     false},
    {kMealMasterCategories.label, kMealMasterCategories.label, kMealMasterCategories.indentation,
     kMealMasterCategories.indentation, false},
    {kMealMasterServingsLabel, kMealMasterServingsLabel, "", "  ", true},
    {"Yield:", kMealMasterServingsLabel, "", "  ", true},
};

const HeadLabel* head_label_of(std::string_view text) {
  for (const HeadLabel& head : kHeadLabels) {
    if (begins_with(text, head.label)) return &head;
  }
  return nullptr;
}

// Returns the label the line was rewritten by, or nullptr for a line without one.
const HeadLabel* rewrite_by_label(std::string& line, HeadSpacing spacing) {
  const std::string_view text = trim_leading_spaces(line);
  const HeadLabel* head = head_label_of(text);
  if (head == nullptr) return nullptr;
  const std::string_view indentation =
      spacing == HeadSpacing::kExtract ? head->extract_indentation : head->importable_indentation;
  // Most heads stand as they should already.
  if (line.size() - text.size() == indentation.size() && head->label == head->written_as) return head;
  std::string rewritten(indentation);
  rewritten.append(head->written_as).append(text.substr(head->label.size()));
  line = std::move(rewritten);
  return head;
}

// The importer wants the title line indented, the categories line flush
// left and a servings line in fifth place, where many posts had none.
void rewrite_by_position(std::string& line, int count) {
  if (count == 2) {
    line.insert(0, 5, ' ');
  } else if (count == 4 && !begins_with(line, "S")) {
    line.insert(0, "  Servings: ");
  }
}

// Returns whether the line is a servings line.
bool rewrite_head_line(std::string& line, int count, bool servings_came_before) {
  if (const HeadLabel* head = rewrite_by_label(line, HeadSpacing::kImportable)) return head->is_servings;
  // A fifth line behind the servings line is the first ingredient: it keeps
  // its columns.
  if (count == kLastHeadCount && servings_came_before) return false;
  drop_leading_blanks(line);
  rewrite_by_position(line, count);
  return false;
}

bool holds_more_than_blanks(std::string_view line) { return line.find_first_not_of(' ') != std::string_view::npos; }

void rewrite_divider(CurrentLine& line) {
  const std::string_view marker = columns(line, 3, 13);
  char fill = 0;
  if (marker == "~------------") fill = '+';
  if (marker == "~============") fill = '=';
  if (fill == 0) return;
  line.text().assign(2, ' ').append(kDividerWidth, fill);
}

enum class FirstColumns { kAccepted, kRewritten, kRefused };

// Text in the first two columns is word wrap gone wrong, which the importer
// would take for markers of its own; known marker lines are redrawn as plain
// dividers.
FirstColumns check_first_columns(std::string_view line) {
  if (line.empty() || line[0] == '\r' || line[0] == '\n' || line[0] == ' ' || begins_with(line, "Ca")) {
    return FirstColumns::kAccepted;
  }
  if (std::string_view("=+*_x").find(line[0]) != std::string_view::npos) return FirstColumns::kRewritten;
  if (begins_with(line, "--")) return FirstColumns::kAccepted;
  return FirstColumns::kRefused;
}

// The first 13 columns give way to hyphens and the line is cut to 79.
void redraw_as_divider(std::string& line) {
  if (line.size() < kRewrittenPrefix) line.resize(kRewrittenPrefix);
  line.replace(0, kRewrittenPrefix, kRewrittenPrefix, '-');
  if (line.size() > kRewrittenMaximum) line.resize(kRewrittenMaximum);
}

}  // namespace

const MealMasterLayout& mealmaster_layout(int code) { return kLayouts[static_cast<std::size_t>(code - 1)]; }

bool is_labelled_divider(std::string_view line) {
  const std::string_view text = trim_trailing_spaces(line);
  if (!begins_with(text, "-----")) return false;
  const std::size_t label_first = text.find_first_not_of('-');
  if (label_first == std::string_view::npos) return false;
  const std::size_t label_last = text.find_last_not_of('-');
  if (text.size() - 1 - label_last < kDividerClosingHyphens) return false;
  const std::string_view label = text.substr(label_first, label_last + 1 - label_first);
  return label.find_first_not_of("- ") != std::string_view::npos;
}

bool is_extract_end(std::string_view line) {
  const std::string_view marker = columns(line, 26, 13);
  if (marker == "+-+-+-+-+-+-+" || marker == "-------------") return true;
  // Programs that export in the extract layout often close a recipe with a
  // short row; taken for text, it would run the recipe into the next one.
  if (!begins_with(line, "-----")) return false;
  const std::string_view text = trim_trailing_spaces(line);
  return text.size() >= kShortFooterHyphens && text.find_first_not_of('-') == std::string_view::npos;
}

bool is_tilde_divider(std::string_view line) { return begins_with(trim_leading_spaces(line), "~"); }

bool is_mmmmm_footer(std::string_view line) { return trim_trailing_spaces(line) == "MMMMM"; }

bool is_importable_end(std::string_view line) {
  // In the program's own framing every other "MMMMM" line heads a sub-recipe,
  // whatever stands at column 30.
  if (begins_with(line, "MMMMM")) return is_mmmmm_footer(line) || is_mmmmm_header(line);
  const bool looks_like_an_end = begins_with(line, "-----") || begins_with(line, "--- ") ||
                                 columns(line, 30, 20) == "--------------------";
  if (!looks_like_an_end) return false;
  // Dividers head the parts of one recipe; ending there would drop the rest
  // of it. The next recipe's header still ends this one, even where dashes
  // on both sides give it a divider's shape.
  return is_importable_header(line) || !(is_labelled_divider(line) || is_tilde_divider(line));
}

namespace {

// Reads the recipe's next line and tells whether it ends the recipe. The
// end test sees every line first as it was read, so that a short recipe's
// footer among the head lines is not rewritten into a servings line and
// missed; a head line is then rewritten and tested again.
// `end_line_as_read` receives the line that ended the recipe.
bool read_and_test_for_end(SplitterState& state, const RecipeFormat& format, bool& servings_seen,
                           std::string& end_line_as_read) {
  // Without a second-line test, a cut-off recipe never comes back from here.
  store_and_read_next(state, format);
  if (format.ends_recipe(state.current_line)) {
    end_line_as_read = state.current_line;
    return true;
  }
  // Where the empty line behind the header is missing, one is put in its
  // place, so that the head stands where the importer looks for it.
  if (state.buffer.count() == 1 && holds_more_than_blanks(state.current_line)) {
    open_position_or_fail(state, format);
    state.buffer.store("");
  }
  const int count = state.buffer.count();
  if (!is_head_position(count)) return false;
  end_line_as_read = state.current_line;
  servings_seen |= rewrite_head_line(state.current_line.text(), count, servings_seen);
  return format.ends_recipe(state.current_line);
}

}  // namespace

Flow capture_mealmaster_importable(SplitterState& state, const RecipeFormat& format) {
  state.current_line.text().assign(kImportableHeader);
  std::string end_line_as_read;
  bool servings_seen = false;
  do {
    open_position_or_fail(state, format);
  } while (!read_and_test_for_end(state, format, servings_seen, end_line_as_read));
  state.current_line.text().assign(kClosingHyphens, '-');
  state.buffer.add(state.current_line);
  finish_recipe(state, format.file, format.group);
  // Where the footer is missing, the next recipe's header ended this one;
  // examined again, it starts its own recipe instead of being used up.
  state.current_line.text() = std::move(end_line_as_read);
  return Flow::kExamineAgain;
}

Flow capture_mealmaster_extract(SplitterState& state, const RecipeFormat& format) {
  const MealMasterLayout& layout = mealmaster_layout(state.mealmaster_layout);
  for (;;) {
    open_position_or_fail(state, format);
    store_and_read_next(state, format);  // no second-line test: true or no return
    rewrite_divider(state.current_line);
    if (format.ends_recipe(state.current_line)) break;
    // Archives exported by later versions keep the extract layout but space
    // the head as those versions do; the converter finds it by the layout.
    if (is_extract_head_position(state.buffer.count())) {
      rewrite_by_label(state.current_line.text(), HeadSpacing::kExtract);
    }
    switch (check_first_columns(state.current_line)) {
      case FirstColumns::kAccepted:
        break;
      case FirstColumns::kRewritten:
        redraw_as_divider(state.current_line.text());
        break;
      case FirstColumns::kRefused:
        stop_on_problem(state, ErrorScreen::kMealMasterColumn, state.source.line_number(), format.name,
                        "text in column 1 or 2");
    }
  }
  state.current_line.text().assign(layout.closing_hyphens, '-');
  state.buffer.open_position();
  state.set_capture_colour(layout.colour);
  state.buffer.store(state.current_line);
  finish_recipe(state, layout.file, format.group);
  return Flow::kGoOn;
}

}  // namespace chow
