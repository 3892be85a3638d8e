// OTHER into OT2LDOUT.

#include <string>
#include <string_view>

#include "converters/converter_frame.h"
#include "converters/converters.h"
#include "text/text.h"

namespace chow {

namespace {

constexpr ConverterSetup kOther{name_of(IntermediateFile::kOther), kOtherExportFile, 13, "OTHER recipes converted",
                                OpeningOrder::kFilesLabelOptions};

// Whole lines, unlike the splitter, which looks only at their start.
constexpr std::string_view kStartLine = kOtherStartLine;
constexpr std::string_view kEndLine = kOtherEndLine;

std::string other_default_keyword(const CasingFlags& flags) {
  return apply_keyword_style("misc", strict_keyword_style(flags));
}

}  // namespace

void convert_other(Program& program) {
  ConverterFrame frame(program, kOther);
  const std::string keyword_line = "Keywords: " + other_default_keyword(frame.flags());
  // Every converted line is built here, so that it stops allocating.
  std::string converted;
  std::string_view line;
  while (frame.next_line(line)) {
    if (line == kStartLine) {
      frame.add_header();
      frame.add(" ");
      // The line behind the start line is the title, whatever it holds.
      if (!frame.read_raw_line(line)) return;
      converted.assign("Title: ");
      append_case_title(converted, line, frame.flags());
      frame.add(converted);
      frame.add(keyword_line);
    } else if (line == kEndLine) {
      frame.write_record();
    } else {
      frame.add(line);
    }
  }
}

}  // namespace chow
