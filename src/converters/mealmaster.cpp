// IMPORT.MMF and MEALMAST into MM2LDOUT: the two Meal-Master generations
// differ only in their source header lines and their place on the screen.

#include <initializer_list>
#include <string>
#include <string_view>

#include "converters/converter_frame.h"
#include "converters/converters.h"
#include "platform/text.h"

namespace chow {

namespace {

constexpr ConverterSetup kNewMealMaster{name_of(IntermediateFile::kImportMmf), kMealMasterExportFile, true, 7,
                                        "MealMaster Recipes 6.2 & ABOVE"};
constexpr ConverterSetup kOldMealMaster{name_of(IntermediateFile::kMealMast), kMealMasterExportFile, true, 9,
                                        "MealMaster Recipes LESS than 6.2"};

constexpr std::string_view kTitleLine = "     Title: ";
constexpr std::string_view kCategoryLine = "Categories: ";
constexpr std::size_t kValueColumn = 13;
const std::string kEndLine79(kClosingHyphens, '-');
const std::string kEndLine77(kClosingHyphens614, '-');

std::string mealmaster_title(std::string_view line, const CasingFlags& flags) {
  std::string title = to_lower(trim_spaces(from_column(line, kValueColumn)));
  // Whatever follows a "+" is not part of the name; the spaces before it stay.
  title = title.substr(0, title.find('+'));
  return apply_title_style(title, strict_title_style(flags));
}

// The two-word categories that may head the list, with how far the
// protection from the blank rule reaches.
std::size_t keyword_scan_start(std::string_view list) {
  for (std::string_view pair : {"main dish", "side dish", "meat loaf"}) {
    if (begins_with(list, pair)) return 9;
  }
  if (begins_with(list, "ground beef")) return 11;
  return 1;
}

// The older versions separate categories by blanks, so every blank past a
// protected head ends an entry, even one of a run.
std::string blank_separated_keywords(std::string list) {
  for (std::size_t index = keyword_scan_start(list) - 1; index < list.size(); ++index) {
    if (list[index] == ' ') list[index] = ',';
  }
  std::string separated;
  for (char c : list) {
    separated += c;
    if (c == ',') separated += ' ';
  }
  return separated;
}

// Later versions separate categories by commas, and a category may hold
// blanks of its own; the blanks around a comma only set the list out.
std::string comma_separated_keywords(std::string_view list) {
  std::string joined;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string_view::npos) comma = list.size();
    std::string_view entry = trim_spaces(list.substr(start, comma - start));
    if (!entry.empty()) {
      if (!joined.empty()) joined += ", ";
      joined += entry;
    }
    start = comma + 1;
  }
  return joined;
}

std::string mealmaster_keywords(std::string_view line, const CasingFlags& flags) {
  std::string categories = to_lower(trim_spaces(from_column(line, kValueColumn)));
  std::string list = categories.find(',') == std::string::npos
                         ? blank_separated_keywords(categories)
                         : comma_separated_keywords(categories);
  if (list.empty()) list = "misc";
  return apply_keyword_style(list, keyword_style(flags));
}

void convert_mealmaster(Program& program, const ConverterSetup& setup,
                        std::initializer_list<std::string_view> source_headers) {
  ConverterFrame frame(program, setup);
  std::string_view line;
  while (frame.next_line(line)) {
    bool is_source_header = false;
    for (std::string_view header : source_headers) is_source_header |= line == header;
    if (is_source_header) {
      frame.add_header();
      // The line behind the header is copied whatever it holds.
      if (!frame.next_line(line)) return;
      frame.add(line);
    } else if (begins_with(line, kTitleLine)) {
      frame.add("Title: " + mealmaster_title(line, frame.flags()));
    } else if (begins_with(line, kCategoryLine)) {
      frame.add("Keywords: " + mealmaster_keywords(line, frame.flags()));
    } else if (line == kEndLine79 || line == kEndLine77) {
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
