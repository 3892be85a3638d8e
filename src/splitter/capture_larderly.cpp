// Recipes already in the export format: kept, but with their title and
// keywords cased as the options file says and their end line normalised.
#include <string>

#include "text/text.h"
#include "splitter/capture_formats.h"
#include "splitter/recognition.h"

namespace chow {

namespace {

constexpr std::size_t kTitleColumn = 7, kTitleLength = 72;
constexpr std::size_t kKeywordsColumn = 10, kKeywordsLength = 69;

bool rewrite_title(CurrentLine& line, const CasingFlags& flags) {
  if (!begins_with(line, "title:") && !begins_with(line, "Title:")) return false;
  line.text() = "Title: " + case_title(columns(line, kTitleColumn, kTitleLength), flags);
  return true;
}

std::string case_larderly_keywords(std::string_view text, const CasingFlags& flags) {
  std::string keywords = to_lower(trim_spaces(text));
  if (keywords.empty()) keywords = "misc";
  return apply_keyword_style(keywords, strict_keyword_style(flags));
}

bool rewrite_keywords(CurrentLine& line, const CasingFlags& flags) {
  if (!begins_with(line, "keywords:") && !begins_with(line, "Keywords:")) return false;
  line.text() = "Keywords: " + case_larderly_keywords(columns(line, kKeywordsColumn, kKeywordsLength), flags);
  return true;
}

// "-End" lines stay as they are; the lower-case and indented forms become
// the export format's own end line.
void normalise_end_line(CurrentLine& line) {
  if (!begins_with(line, "-End")) line.text().assign(kExportEnd);
}

// The converters and the importing program expect the line behind the
// header to be (nearly) empty; a longer one is moved down behind an
// inserted empty line.
bool needs_inserted_line(const SplitterState& state) {
  return state.buffer.count() == 2 && state.current_line.size() > 1;
}

}  // namespace

Flow capture_larderly(SplitterState& state, const RecipeFormat& format) {
  for (;;) {
    open_position_or_fail(state, format);
    if (needs_inserted_line(state)) {
      state.buffer.store("");
    } else {
      if (!store_and_read_next(state, format)) return Flow::kEndOfFile;
    }
    if (rewrite_title(state.current_line, state.flags)) continue;
    if (rewrite_keywords(state.current_line, state.flags)) continue;
    if (format.ends_recipe(state.current_line)) break;
  }
  normalise_end_line(state.current_line);
  close_recipe(state, format);
  return Flow::kGoOn;
}

}  // namespace chow
