#include "casing/casing.h"

#include <string>
#include <vector>

#include "platform/text.h"

namespace chow {

namespace {

// Flags are only ever compared with 0 and 1, so saturating far below the
// type's limit keeps a hand-typed run of digits from overflowing.
constexpr long long kFlagLimit = 1'000'000'000;

bool is_item_separator(char c) { return c == ',' || c == ' ' || c == '\t'; }

long long item_value(std::string_view item) {
  bool negative = false;
  if (!item.empty() && (item.front() == '+' || item.front() == '-')) {
    negative = item.front() == '-';
    item.remove_prefix(1);
  }
  if (item.empty()) return 0;
  long long value = 0;
  for (char c : item) {
    if (c < '0' || c > '9') return 0;
    if (value < kFlagLimit) value = value * 10 + (c - '0');
  }
  if (value > kFlagLimit) value = kFlagLimit;
  return negative ? -value : value;
}

void append_items(std::string_view line, std::vector<long long>& values) {
  std::size_t start = 0;
  while (start < line.size()) {
    if (is_item_separator(line[start])) {
      ++start;
      continue;
    }
    std::size_t end = start;
    while (end < line.size() && !is_item_separator(line[end])) ++end;
    values.push_back(item_value(line.substr(start, end - start)));
    start = end;
  }
}

}  // namespace

CasingFlags read_options(FileSystem& files) {
  auto options = files.open_for_reading(kOptionsFileName);
  std::vector<long long> values;
  std::string line;
  while (options->read_line(line)) append_items(line, values);
  if (values.size() % 3 != 0) {
    throw FileError("Input past end of file", "read_options " + std::string(kOptionsFileName));
  }
  CasingFlags flags;
  if (!values.empty()) {
    std::size_t last_group = values.size() - 3;
    flags = {values[last_group], values[last_group + 1], values[last_group + 2]};
  }
  return flags;
}

std::string capitalise_words(std::string_view text) {
  std::string result(text);
  if (result.empty()) return result;
  result[0] = ascii_upper(result[0]);
  for (std::size_t i = 0; i + 1 < result.size(); ++i) {
    char c = result[i];
    if (c == ' ' || c == '-' || c == '(') result[i + 1] = ascii_upper(result[i + 1]);
  }
  return result;
}

void write_options(TextWriter& file, const CasingFlags& flags) {
  for (long long flag : {flags.flag1, flags.flag2, flags.flag3}) file.write_line(std::to_string(flag));
}

TitleStyle title_style(const CasingFlags& flags) {
  return flags.flag1 == 1 ? TitleStyle::kUpper : TitleStyle::kCapitalised;
}

TitleStyle strict_title_style(const CasingFlags& flags) {
  const bool upper = flags.flag1 == 1 && (flags.flag2 == 0 || flags.flag2 == 1);
  return upper ? TitleStyle::kUpper : TitleStyle::kCapitalised;
}

std::string apply_title_style(std::string_view lower_title, TitleStyle style) {
  return style == TitleStyle::kUpper ? to_upper(lower_title) : capitalise_words(lower_title);
}

std::string case_title(std::string_view text, const CasingFlags& flags) {
  return apply_title_style(to_lower(trim_spaces(text)), title_style(flags));
}

KeywordStyle keyword_style(const CasingFlags& flags) {
  if (flags.flag1 == 1 && flags.flag2 == 1) return KeywordStyle::kUpper;
  bool capitalised = (flags.flag1 == 0 && flags.flag2 == 1 && flags.flag3 == 0) ||
                     (flags.flag1 == 1 && flags.flag2 == 0 && flags.flag3 == 1);
  return capitalised ? KeywordStyle::kCapitalised : KeywordStyle::kLower;
}

KeywordStyle strict_keyword_style(const CasingFlags& flags) {
  if (flags == CasingFlags{1, 1, 0}) return KeywordStyle::kUpper;
  const KeywordStyle style = keyword_style(flags);
  return style == KeywordStyle::kUpper ? KeywordStyle::kLower : style;
}

std::string case_compuchef_field(std::string_view lower_field, const CasingFlags& flags) {
  if (flags.flag1 == 1 && flags.flag2 == 1) return to_upper(lower_field);
  const bool lower = (flags.flag1 == 1 && flags.flag2 == 0 && flags.flag3 == 0) ||
                     (flags.flag1 == 0 && flags.flag2 == 0);
  std::string field(lower_field);
  if (!lower && !field.empty()) field[0] = ascii_upper(field[0]);
  return field;
}

std::string apply_keyword_style(std::string_view lower_text, KeywordStyle style) {
  switch (style) {
    case KeywordStyle::kUpper:
      return to_upper(lower_text);
    case KeywordStyle::kCapitalised:
      return capitalise_words(lower_text);
    case KeywordStyle::kLower:
      break;
  }
  return std::string(lower_text);
}

std::string case_keywords(std::string_view text, const CasingFlags& flags) {
  std::string keywords = to_lower(trim_spaces(text));
  if (keywords.empty()) keywords = "misc";
  return apply_keyword_style(keywords, keyword_style(flags));
}

}  // namespace chow
