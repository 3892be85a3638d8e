// GRIDDLE into GR2LDOUT.

#include <string>
#include <string_view>

#include "converters/converter_frame.h"
#include "converters/converters.h"
#include "text/text.h"

namespace chow {

namespace {

constexpr ConverterSetup kGriddle{name_of(IntermediateFile::kGriddle), kGriddleExportFile, 15, "Griddle recipes converted"};

constexpr std::string_view kRuleLine = "%%%%%%%%%%%%%%%";
constexpr std::string_view kTitleLine = "%%%%% ";
constexpr std::string_view kEndLine = "--- ";
constexpr std::size_t kTitleColumn = 6;
// The closing "%%%%%" of a framed title, or whatever stands in its place.
constexpr std::size_t kClosingWidth = 5;

void append_griddle_title(std::string& out, std::string_view line, const CasingFlags& flags) {
  std::string_view title = trim_leading_spaces(from_column(line, kTitleColumn));
  title = title.size() < kClosingWidth ? std::string_view{}
                                       : title.substr(0, title.size() - kClosingWidth);
  append_case_title(out, title, flags);
}

}  // namespace

void convert_griddle(Program& program) {
  ConverterFrame frame(program, kGriddle);
  // Griddle recipes carry no keywords, so every record gets the same line.
  const std::string keyword_line = "Keywords: " + case_keywords("", frame.flags());
  // Every converted line is built here, so that it stops allocating.
  std::string converted;
  std::string_view line;
  while (frame.next_line(line)) {
    if (begins_with(line, kRuleLine)) {
      frame.add_header();
      frame.add(" ");
    } else if (begins_with(line, kTitleLine)) {
      converted.assign("Title: ");
      append_griddle_title(converted, line, frame.flags());
      frame.add(converted);
      frame.add(keyword_line);
      // The rule under the title goes, whatever that line holds.
      if (!frame.read_raw_line(line)) return;
    } else if (begins_with(line, kEndLine)) {
      frame.write_record();
    } else {
      frame.add(line);
    }
  }
}

}  // namespace chow
