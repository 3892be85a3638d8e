// COMPCHEF into CC2LDOUT.

#include <string>
#include <string_view>

#include "converters/converter_frame.h"
#include "converters/converters.h"
#include "text/text.h"

namespace chow {

namespace {

// 5 is the screen row where the frame shows this conversion's label and count.
constexpr ConverterSetup kCompuChef{name_of(IntermediateFile::kCompChef), kCompuChefExportFile, 5,
                                    "CompuChef recipes converted"};

constexpr std::string_view kStarLine = "    ***********";
constexpr std::string_view kTitleLine = "    ***** ";
constexpr std::string_view kCategoryLine = "    Categories: ";
constexpr std::string_view kEndLine = "    *** Recipe Via Compu-Chef";

// The title sits between the 10-character prefix and a closing " *****".
constexpr std::size_t kTitleStart = 11;
// Takes the 10-character prefix plus the closing " *****". For "    ***** Soup *****" (20
// characters), 20 - 16 gives a width of 4 from column 11, which is "Soup". Lines shorter than 16
// give an empty title.
constexpr std::size_t kTitleFraming = 16;

struct CategoryField {
  std::size_t column;
  std::size_t width;
};
// "    Categories: " is 16 characters, so the first field starts at column 17, followed by two
// more fixed-width fields.
constexpr CategoryField kCategoryFields[] = {{17, 16}, {33, 16}, {49, 15}};

void append_compuchef_title(std::string& out, std::string_view line, const CasingFlags& flags) {
  std::string_view title;
  if (line.size() >= kTitleFraming) {
    title = columns(line, kTitleStart, line.size() - kTitleFraming);
  }
  const std::size_t from = out.size();
  append_lower(out, trim_spaces(title));
  apply_title_style_in_place(out, from, strict_title_style(flags));
}

void append_compuchef_keywords(std::string& out, std::string_view line, const CasingFlags& flags) {
  const std::size_t from = out.size();
  for (const CategoryField& place : kCategoryFields) {
    std::string_view field = trim_trailing_spaces(columns(line, place.column, place.width));
    // The first blank field ends the scan, so fields behind it are never read.
    if (field.empty()) break;
    if (out.size() != from) out += ", ";
    const std::size_t field_from = out.size();
    append_lower(out, field);
    case_compuchef_field_in_place(out, field_from, flags);
  }
  // When the first field is blank, the line still gets the keyword casing of an empty text instead
  // of ending bare after "Keywords: ".
  if (out.size() == from) append_case_keywords(out, "", flags);
}

}  // namespace

void convert_compuchef(Program& program) {
  ConverterFrame frame(program, kCompuChef);
  // Tells whether the current record has already been opened by a star line.
  bool header_added = false;
  // Every converted line is built here, so that it stops allocating.
  std::string converted;
  std::string_view line;
  while (frame.next_line(line)) {
    if (begins_with(line, kStarLine)) {
      // Only a recipe's first star line opens the record; later ones go.
      if (header_added) continue;
      frame.add_header();
      frame.add(" ");
      header_added = true;
    } else if (begins_with(line, kTitleLine)) {
      converted.assign("Title: ");
      append_compuchef_title(converted, line, frame.flags());
      frame.add(converted);
      // The two lines behind the title are dropped unseen.
      if (!frame.read_raw_line(line) || !frame.read_raw_line(line)) return;
    } else if (begins_with(line, kCategoryLine)) {
      converted.assign("Keywords: ");
      append_compuchef_keywords(converted, line, frame.flags());
      frame.add(converted);
    } else if (begins_with(line, kEndLine)) {
      // The Compu-Chef end line itself is not copied; write_record closes the record with the
      // export end line instead.
      frame.write_record();
      header_added = false;
    } else {
      frame.add(line);
    }
  }
}

}  // namespace chow
