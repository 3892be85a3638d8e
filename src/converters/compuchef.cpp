// COMPCHEF into CC2LDOUT.

#include <string>
#include <string_view>

#include "converters/converter_frame.h"
#include "converters/converters.h"
#include "platform/text.h"

namespace chow {

namespace {

constexpr ConverterSetup kCompuChef{name_of(IntermediateFile::kCompChef), kCompuChefExportFile, false, 5,
                                    "CompuChef recipes converted"};

constexpr std::string_view kStarLine = "    ***********";
constexpr std::string_view kTitleLine = "    ***** ";
constexpr std::string_view kCategoryLine = "    Categories: ";
constexpr std::string_view kEndLine = "    *** Recipe Via Compu-Chef";

// The title sits between the 10-character prefix and a closing " *****".
constexpr std::size_t kTitleStart = 11;
constexpr std::size_t kTitleFraming = 16;

struct CategoryField {
  std::size_t column;
  std::size_t width;
};
constexpr CategoryField kCategoryFields[] = {{17, 16}, {33, 16}, {49, 15}};

std::string compuchef_title(std::string_view line, const CasingFlags& flags) {
  std::string_view title;
  if (line.size() >= kTitleFraming) {
    title = columns(line, kTitleStart, line.size() - kTitleFraming);
  }
  return apply_title_style(to_lower(trim_spaces(title)), strict_title_style(flags));
}

std::string compuchef_keywords(std::string_view line, const CasingFlags& flags) {
  std::string keywords;
  for (const CategoryField& place : kCategoryFields) {
    std::string field = to_lower(trim_trailing_spaces(columns(line, place.column, place.width)));
    if (field.empty()) break;
    if (!keywords.empty()) keywords += ", ";
    keywords += case_compuchef_field(field, flags);
  }
  if (keywords.empty()) return case_keywords("", flags);
  return keywords;
}

}  // namespace

void convert_compuchef(Program& program) {
  ConverterFrame frame(program, kCompuChef);
  bool header_added = false;
  std::string_view line;
  while (frame.next_line(line)) {
    if (begins_with(line, kStarLine)) {
      // Only a recipe's first star line opens the record; later ones go.
      if (header_added) continue;
      frame.add_header();
      frame.add(" ");
      header_added = true;
    } else if (begins_with(line, kTitleLine)) {
      frame.add("Title: " + compuchef_title(line, frame.flags()));
      // The two lines behind the title are dropped unseen.
      if (!frame.read_raw_line(line) || !frame.read_raw_line(line)) return;
    } else if (begins_with(line, kCategoryLine)) {
      frame.add("Keywords: " + compuchef_keywords(line, frame.flags()));
    } else if (begins_with(line, kEndLine)) {
      frame.write_record();
      header_added = false;
    } else {
      frame.add(line);
    }
  }
}

}  // namespace chow
