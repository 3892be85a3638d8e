// IMPORT.MMF and MEALMAST into MM2LDOUT: the two Meal-Master generations
// differ only in their source header lines and their place on the screen.

#include <initializer_list>
#include <string>
#include <string_view>

#include "converters/converter_frame.h"
#include "converters/converters.h"
#include "text/text.h"

namespace chow {

namespace {

constexpr ConverterSetup kNewMealMaster{name_of(IntermediateFile::kImportMmf), kMealMasterExportFile, 7,
                                        "MealMaster Recipes 6.2 & ABOVE"};
constexpr ConverterSetup kOldMealMaster{name_of(IntermediateFile::kMealMast), kMealMasterExportFile, 9,
                                        "MealMaster Recipes LESS than 6.2"};

// The value behind a head line's label and blank, the same for both lines.
constexpr std::size_t kValueColumn = 13;
static_assert(kMealMasterTitle.indentation.size() + kMealMasterTitle.label.size() + 2 == kValueColumn &&
              kMealMasterCategories.indentation.size() + kMealMasterCategories.label.size() + 2 == kValueColumn);
const std::string kEndLine79(kClosingHyphens, '-');
const std::string kEndLine77(kClosingHyphens614, '-');
// The source headers begin like the end lines, so that a line's first byte
// tells which of the special lines it may be: most lines are only copied.
constexpr char kMarkerStart = '-';
static_assert(kImportableHeader.front() == kMarkerStart && kExtractHeader614.front() == kMarkerStart &&
              kExtractHeader615.front() == kMarkerStart);

void append_mealmaster_title(std::string& out, std::string_view line, const CasingFlags& flags) {
  std::string_view title = trim_spaces(from_column(line, kValueColumn));
  // Whatever follows a "+" is not part of the name; the spaces before it stay.
  title = title.substr(0, title.find('+'));
  const std::size_t from = out.size();
  append_lower(out, title);
  apply_title_style_in_place(out, from, strict_title_style(flags));
}

// Compares without regard to case, for a list not yet in lower case.
bool begins_with_lower(std::string_view text, std::string_view lower_prefix) {
  if (text.size() < lower_prefix.size()) return false;
  for (std::size_t index = 0; index < lower_prefix.size(); ++index) {
    if (ascii_lower(text[index]) != lower_prefix[index]) return false;
  }
  return true;
}

// The two-word categories that may head the list stay one keyword; the
// length is how far that reaches.
std::size_t protected_head_length(std::string_view list) {
  for (std::string_view pair : {"main dish", "side dish", "meat loaf", "ground beef"}) {
    if (begins_with_lower(list, pair)) return pair.size();
  }
  return 0;
}

// Older versions separate categories by blanks, so a category of several
// words shows only by its case: in a list whose first word is capitalised,
// a word that is not ("Other sauce", "Soups & ste") goes on with the
// category before it. Runs of blanks only set the list out.
void append_blank_separated_keywords(std::string& out, std::string_view list) {
  const std::size_t head_length = protected_head_length(list);
  const bool capitalised_list = !list.empty() && is_ascii_upper(list.front());
  const std::size_t from = out.size();
  std::size_t start = 0;
  while (start < list.size()) {
    if (list[start] == ' ') {
      ++start;
      continue;
    }
    std::size_t end = list.find(' ', start);
    if (end == std::string_view::npos) end = list.size();
    if (out.size() != from) {
      const bool goes_on = start < head_length || (capitalised_list && !is_ascii_upper(list[start]));
      out += goes_on ? " " : ", ";
    }
    append_lower(out, list.substr(start, end - start));
    start = end;
  }
}

// Later versions separate categories by commas, and a category may hold
// blanks of its own; the blanks around a comma only set the list out.
void append_comma_separated_keywords(std::string& out, std::string_view list) {
  const std::size_t from = out.size();
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string_view::npos) comma = list.size();
    std::string_view entry = trim_spaces(list.substr(start, comma - start));
    if (!entry.empty()) {
      if (out.size() != from) out += ", ";
      append_lower(out, entry);
    }
    start = comma + 1;
  }
}

void append_mealmaster_keywords(std::string& out, std::string_view line, const CasingFlags& flags) {
  std::string_view categories = trim_spaces(from_column(line, kValueColumn));
  const std::size_t from = out.size();
  if (categories.find(',') == std::string_view::npos) {
    append_blank_separated_keywords(out, categories);
  } else {
    append_comma_separated_keywords(out, categories);
  }
  if (out.size() == from) out += "misc";
  apply_keyword_style_in_place(out, from, keyword_style(flags));
}

void convert_mealmaster(Program& program, const ConverterSetup& setup,
                        std::initializer_list<std::string_view> source_headers) {
  ConverterFrame frame(program, setup);
  // Every converted line is built here, so that it stops allocating.
  std::string converted;
  std::string_view line;
  while (frame.next_line(line)) {
    const char first = line.empty() ? '\0' : line.front();
    bool is_source_header = false;
    if (first == kMarkerStart) {
      for (std::string_view header : source_headers) is_source_header |= line == header;
    }
    if (is_source_header) {
      frame.add_header();
      // The line behind the header is copied whatever it holds.
      if (!frame.next_line(line)) return;
      frame.add(line);
    } else if (first == first_character_of(kMealMasterTitle) && is_head_line(line, kMealMasterTitle)) {
      converted.assign("Title: ");
      append_mealmaster_title(converted, line, frame.flags());
      frame.add(converted);
    } else if (first == first_character_of(kMealMasterCategories) && is_head_line(line, kMealMasterCategories)) {
      converted.assign("Keywords: ");
      append_mealmaster_keywords(converted, line, frame.flags());
      frame.add(converted);
    } else if (first == kMarkerStart && (line == kEndLine79 || line == kEndLine77)) {
      frame.write_record();
    } else {
      frame.add(line);
    }
  }
}

}  // namespace

void convert_mealmaster_new(Program& program) {
  convert_mealmaster(program, kNewMealMaster, {kImportableHeader});
}

void convert_mealmaster_old(Program& program) {
  convert_mealmaster(program, kOldMealMaster, {kExtractHeader615, kExtractHeader614});
}

}  // namespace chow
