// IMPORT.MMF and MEALMAST into MM2LDOUT: the two Meal-Master generations
// differ only in their source header lines and their place on the screen.

#include <initializer_list>
#include <string>
#include <string_view>

#include "converters/converter_frame.h"
#include "converters/converters.h"
#include "converters/text.h"

namespace chow {

namespace {

constexpr std::string_view kImportableHeader =
    "----- Recipe in Meal-Master v6.2 and above Importable Format from CHOW 4.3";
constexpr std::string_view kExtractHeader615 =
    "------------- Recipe Extracted from Meal-Master (tm) v6.15 --------------------";
constexpr std::string_view kExtractHeader614 =
    "------------- Recipe Extracted from Meal-Master (tm) v6.14 ------------------";

constexpr ConverterSetup kNewMealMaster{"IMPORT.MMF", "MM2LDOUT", true, 7,
                                        "MealMaster Recipes 6.2 & ABOVE"};
constexpr ConverterSetup kOldMealMaster{"MEALMAST", "MM2LDOUT", true, 9,
                                        "MealMaster Recipes LESS than 6.2"};

constexpr std::string_view kTitleLine = "     Title: ";
constexpr std::string_view kCategoryLine = "Categories: ";
constexpr std::size_t kValueColumn = 13;
const std::string kEndLine79(79, '-');
const std::string kEndLine77(77, '-');

std::string mealmaster_title(std::string_view line, const CasingFlags& flags) {
  std::string title = to_lower(trim_spaces(from_column(line, kValueColumn)));
  // Whatever follows a "+" is not part of the name; the spaces before it stay.
  title = title.substr(0, title.find('+'));
  if (flags.flag1 == 1 && (flags.flag2 == 0 || flags.flag2 == 1)) return to_upper(title);
  return capitalise_words(title);
}

// The two-word categories that may head the list, with how far the
// protection from the comma rule reaches.
std::size_t keyword_scan_start(std::string_view list) {
  for (std::string_view pair : {"main dish", "side dish", "meat loaf"}) {
    if (begins_with(list, pair)) return 9;
  }
  if (begins_with(list, "ground beef")) return 11;
  return 1;
}

std::string mealmaster_keywords(std::string_view line, const CasingFlags& flags) {
  std::string list = to_lower(trim_spaces(from_column(line, kValueColumn)));
  if (list.empty()) list = "misc";
  for (std::size_t index = keyword_scan_start(list) - 1; index < list.size(); ++index) {
    if (list[index] == ' ') list[index] = ',';
  }
  std::string separated;
  for (char c : list) {
    separated += c;
    if (c == ',') separated += ' ';
  }
  return apply_keyword_style(separated, keyword_style(flags));
}

void convert_mealmaster(Program& program, const ConverterSetup& setup,
                        std::initializer_list<std::string_view> source_headers) {
  ConverterFrame frame(program, setup);
  std::string line;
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
