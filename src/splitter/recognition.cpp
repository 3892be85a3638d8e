#include "splitter/recognition.h"

#include "text/text.h"
#include "splitter/capture.h"
#include "splitter/error_screens.h"

namespace chow {

namespace {

// Tests 4 to 11 only look at how a line begins; they are tried in this
// order after the tests that look inside the line. A new format that
// is recognised by its first characters gets a row here and a case in
// recognise_line.
struct PrefixTest {
  std::string_view prefix;
  LineOutcome outcome;
};
constexpr PrefixTest kPrefixTests[] = {
    {"-Begin", LineOutcome::kLarderly},
    {" -Begin", LineOutcome::kLarderly},
    {"-begin recipe export-", LineOutcome::kLarderlyLowerCase},
    {"    **********", LineOutcome::kCompuChef},
    {"     *********", LineOutcome::kShiftedCompuChef},
    {"MRS: MASTER ", LineOutcome::kMrs},
    {"=====< RECIPE ", LineOutcome::kVittles},
    {kOtherStartLine, LineOutcome::kOther},
    {"%%%%%%%%%%%%", LineOutcome::kGriddle},
};

constexpr std::size_t kQuoteColumns = 9;
constexpr int kFirstAnchor = 12, kLastAnchor = 18;
constexpr std::size_t kFirstMealMasterColumn = 6, kLastMealMasterColumn = 69;
constexpr std::string_view kLowerCaseBegin = "-begin recipe export-";
constexpr std::string_view kLarderlyBegin = "-Begin Recipe Export-";
constexpr std::size_t kLarderlyBeginKept = 57;

// Mail readers mark quoted text with ">" and some echo tags with "::"; a
// header quoted in a reply must not start a second copy of the recipe.
bool is_quoted(std::string_view line) {
  for (std::size_t i = 0; i < kQuoteColumns && i < line.size(); ++i) {
    if (line[i] == '>') return true;
    if (line[i] == ':' && i + 1 < line.size() && line[i + 1] == ':') return true;
  }
  return false;
}

// The whole word, not just "Recipe Ex": other programs' own markers, such as
// "-End Recipe Export-" run onto a text line, would start a recipe that does
// not exist.
constexpr std::string_view kExtractMarker = "Recipe Extracted";

int extract_anchor(std::string_view line) {
  for (int column = kFirstAnchor; column <= kLastAnchor; ++column) {
    if (columns(line, static_cast<std::size_t>(column), kExtractMarker.size()) == kExtractMarker) return column;
  }
  return 0;
}

bool holds_mealmaster_name(std::string_view line) {
  const std::size_t found = line.find("Meal-Master", kFirstMealMasterColumn - 1);
  return found != std::string_view::npos && found <= kLastMealMasterColumn - 1;
}

// Character codes compare as unsigned bytes; a column beyond the end of the
// line is -1, which is greater than nothing and equals no character.
int code_at(std::string_view line, int column) {
  if (column < 1 || static_cast<std::size_t>(column) > line.size()) return -1;
  return static_cast<unsigned char>(line[static_cast<std::size_t>(column - 1)]);
}

void normalise_larderly_begin(std::string& line) {
  line.replace(0, kLowerCaseBegin.size(), kLarderlyBegin);
  if (line.size() > kLarderlyBegin.size() + kLarderlyBeginKept) {
    line.resize(kLarderlyBegin.size() + kLarderlyBeginKept);
  }
}

Flow start_mealmaster_extract(SplitterState& state, int anchor_column) {
  state.anchor_column = anchor_column;
  state.mealmaster_layout = choose_mealmaster_layout(state.current_line, anchor_column);
  state.current_line.text().assign(mealmaster_layout(state.mealmaster_layout).header);
  return capture_recipe(state, RecipeKind::kMealMasterExtract);
}

// `examined_again`: the line ended the recipe before and is examined again
// for the start of the next one; no recipe starting there, it was captured.
Flow recognise_line(SplitterState& state, bool examined_again) {
  const Recognition recognition = recognise(state.current_line);
  switch (recognition.outcome) {
    case LineOutcome::kSkipped:
    case LineOutcome::kIgnored:
      if (state.problems.follows_lines() && !examined_again) state.problems.pass_over(state.current_line);
      return Flow::kGoOn;
    case LineOutcome::kShiftedCompuChef:
      stop_on_problem(state, ErrorScreen::kCompuChef, state.source.line_number(), format_name(RecipeKind::kCompuChef),
                      "a header one column to the right");
    default:
      break;
  }
  // As read, before a header is put in its place: what a given-up recipe
  // keeps of its first line.
  state.source.begin_capture(state.current_line);
  switch (recognition.outcome) {
    case LineOutcome::kMealMasterExtract:
      return start_mealmaster_extract(state, recognition.anchor_column);
    case LineOutcome::kMealMasterImportable:
      return capture_recipe(state, RecipeKind::kMealMasterImportable);
    case LineOutcome::kLarderlyLowerCase:
      normalise_larderly_begin(state.current_line.text());
      return capture_recipe(state, RecipeKind::kLarderly);
    case LineOutcome::kLarderly:
      return capture_recipe(state, RecipeKind::kLarderly);
    case LineOutcome::kCompuChef:
      return capture_recipe(state, RecipeKind::kCompuChef);
    case LineOutcome::kMrs:
      return capture_recipe(state, RecipeKind::kMrs);
    case LineOutcome::kVittles:
      return capture_recipe(state, RecipeKind::kVittles);
    case LineOutcome::kOther:
      return capture_recipe(state, RecipeKind::kOther);
    case LineOutcome::kGriddle:
      return capture_recipe(state, RecipeKind::kGriddle);
    default:
      return Flow::kGoOn;
  }
}

}  // namespace

Recognition recognise(std::string_view line) {
  if (is_quoted(line)) return {LineOutcome::kSkipped};
  if (const int anchor = extract_anchor(line); anchor != 0) return {LineOutcome::kMealMasterExtract, anchor};
  if (is_importable_header(line) || is_mmmmm_header(line)) return {LineOutcome::kMealMasterImportable};
  for (const PrefixTest& test : kPrefixTests) {
    if (begins_with(line, test.prefix)) return {test.outcome};
  }
  return {LineOutcome::kIgnored};
}

bool is_importable_header(std::string_view line) {
  return begins_with(line, "----") && holds_mealmaster_name(line);
}

bool is_mmmmm_header(std::string_view line) {
  return begins_with(line, "MMMMM-----") && holds_mealmaster_name(line);
}

int choose_mealmaster_layout(std::string_view header, int anchor_column) {
  if (code_at(header, anchor_column + 41) > '3' || code_at(header, anchor_column + 42) > '1') return 3;
  if (code_at(header, anchor_column + 43) == '5') return 2;
  return 1;
}

void run_recognition_loop(SplitterState& state) {
  Flow flow = Flow::kGoOn;
  for (;;) {
    try {
      const bool examined_again = flow == Flow::kExamineAgain;
      if (flow == Flow::kEndOfFile || (!examined_again && read_input_line(state))) {
        if (state.problems.follows_lines()) state.problems.file_ended();
        if (!state.source.next_file()) return;
        flow = Flow::kGoOn;
        continue;
      }
      flow = recognise_line(state, examined_again);
    } catch (const RecipeSkipped&) {
      // The one place a given-up recipe's lines come back.
      state.buffer.clear();
      state.source.read_capture_again();
      flow = Flow::kGoOn;
    }
  }
}

}  // namespace chow
