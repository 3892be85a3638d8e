// MRS-MAST into MR2LDOUT.

#include <string>
#include <string_view>

#include "converters/converter_frame.h"
#include "converters/converters.h"
#include "text/text.h"

namespace chow {

namespace {

constexpr ConverterSetup kMrs{name_of(IntermediateFile::kMrsMast), kMrsExportFile, 11, "MRS recipes converted",
                              OpeningOrder::kOptionsLabelFiles};

constexpr std::string_view kStartLine = "MRS: MASTER RECIPE SYSTEM";
constexpr std::string_view kTitleLine = "TITLE:     ";
constexpr std::string_view kKeywordLine = "KEYWORDS:  ";
constexpr std::size_t kValueColumn = 12;

bool is_end_line(std::string_view line) {
  return begins_with(line, "--- ") || begins_with(line, " --- ");
}

void append_mrs_title(std::string& out, std::string_view line, const CasingFlags& flags) {
  const std::size_t from = out.size();
  append_lower(out, trim_spaces(from_column(line, kValueColumn)));
  apply_title_style_in_place(out, from, strict_title_style(flags));
}

// Every space gets a comma in front of it, so "beef main" becomes
// "beef, main". An empty text stays empty: MRS gets no default keyword.
void append_mrs_keywords(std::string& out, std::string_view line, const CasingFlags& flags) {
  const std::size_t from = out.size();
  for (char c : trim_spaces(from_column(line, kValueColumn))) {
    if (c == ' ') out += ',';
    out += ascii_lower(c);
  }
  apply_keyword_style_in_place(out, from, keyword_style(flags));
}

}  // namespace

void convert_mrs(Program& program) {
  ConverterFrame frame(program, kMrs);
  // Only a recipe's first title line is converted; later ones pass as they are.
  bool title_seen = false;
  // Every converted line is built here, so that it stops allocating.
  std::string converted;
  std::string_view line;
  while (frame.next_line(line)) {
    if (begins_with(line, kStartLine)) {
      frame.add_header();
    } else if (begins_with(line, kTitleLine)) {
      if (title_seen) {
        frame.add(line);
      } else {
        title_seen = true;
        converted.assign("Title: ");
        append_mrs_title(converted, line, frame.flags());
        frame.add(converted);
      }
    } else if (begins_with(line, kKeywordLine)) {
      converted.assign("Keywords: ");
      append_mrs_keywords(converted, line, frame.flags());
      frame.add(converted);
    } else if (is_end_line(line)) {
      title_seen = false;
      frame.write_record();
    } else {
      frame.add(line);
    }
  }
}

}  // namespace chow
