// VITTLES into VT2LDOUT.

#include <string>
#include <string_view>

#include "converters/converter_frame.h"
#include "converters/converters.h"
#include "text/text.h"

namespace chow {

namespace {

constexpr ConverterSetup kVittles{name_of(IntermediateFile::kVittles), kVittlesExportFile, 17, "Vittles recipes converted",
                                  OpeningOrder::kOptionsLabelFiles};

constexpr std::string_view kMarkerLine = "=====< RECIPE EXT";
constexpr std::string_view kNameLine = "    RECIPE NAME: ";
constexpr std::string_view kIngredientLine = "KEY INGREDIENTS: ";
constexpr std::string_view kEndLine = "--- ";
constexpr std::size_t kValueColumn = 18;
// Columns 18 to 86.
constexpr std::size_t kIngredientWidth = 69;

}  // namespace

void convert_vittles(Program& program) {
  ConverterFrame frame(program, kVittles);
  // Every converted line is built here, so that it stops allocating.
  std::string converted;
  std::string_view line;
  while (frame.next_line(line)) {
    if (begins_with(line, kMarkerLine)) {
      // The marker and the three framing lines behind it become the
      // header line and one empty line.
      frame.add_header();
      if (!frame.read_raw_line(line)) return;
      frame.add("");
      if (!frame.read_raw_line(line) || !frame.read_raw_line(line)) return;
    } else if (begins_with(line, kNameLine)) {
      converted.assign("Title: ");
      append_case_title(converted, from_column(line, kValueColumn), frame.flags());
      frame.add(converted);
    } else if (begins_with(line, kIngredientLine)) {
      converted.assign("Keywords: ");
      append_case_keywords(converted, columns(line, kValueColumn, kIngredientWidth), frame.flags());
      frame.add(converted);
      frame.add("");
    } else if (begins_with(line, kEndLine)) {
      frame.write_record();
    } else {
      frame.add(line);
    }
  }
}

}  // namespace chow
