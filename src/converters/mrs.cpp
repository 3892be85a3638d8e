// MRS-MAST into MR2LDOUT.

#include <string>
#include <string_view>

#include "converters/converter_frame.h"
#include "converters/converters.h"
#include "platform/text.h"

namespace chow {

namespace {

constexpr ConverterSetup kMrs{name_of(IntermediateFile::kMrsMast), kMrsExportFile, false, 11, "MRS recipes converted",
                              OpeningOrder::kOptionsLabelFiles};

constexpr std::string_view kStartLine = "MRS: MASTER RECIPE SYSTEM";
constexpr std::string_view kTitleLine = "TITLE:     ";
constexpr std::string_view kKeywordLine = "KEYWORDS:  ";
constexpr std::size_t kValueColumn = 12;

bool is_end_line(std::string_view line) {
  return begins_with(line, "--- ") || begins_with(line, " --- ");
}

std::string mrs_title(std::string_view line, const CasingFlags& flags) {
  return apply_title_style(to_lower(trim_spaces(from_column(line, kValueColumn))), strict_title_style(flags));
}

// Every space gets a comma in front of it, so "beef main" becomes
// "beef, main". An empty text stays empty: MRS gets no default keyword.
std::string mrs_keywords(std::string_view line, const CasingFlags& flags) {
  std::string keywords;
  for (char c : to_lower(trim_spaces(from_column(line, kValueColumn)))) {
    if (c == ' ') keywords += ',';
    keywords += c;
  }
  return apply_keyword_style(keywords, keyword_style(flags));
}

}  // namespace

void convert_mrs(Program& program) {
  ConverterFrame frame(program, kMrs);
  // Only a recipe's first title line is converted; later ones pass as they are.
  bool title_seen = false;
  std::string_view line;
  while (frame.next_line(line)) {
    if (begins_with(line, kStartLine)) {
      frame.add_header();
    } else if (begins_with(line, kTitleLine)) {
      if (title_seen) {
        frame.add(line);
      } else {
        title_seen = true;
        frame.add("Title: " + mrs_title(line, frame.flags()));
      }
    } else if (begins_with(line, kKeywordLine)) {
      frame.add("Keywords: " + mrs_keywords(line, frame.flags()));
    } else if (is_end_line(line)) {
      title_seen = false;
      frame.write_record();
    } else {
      frame.add(line);
    }
  }
}

}  // namespace chow
