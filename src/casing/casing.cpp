/*
 * Reads the three casing flags from the options file, writes them back, and cases titles, keywords
 * and CompuChef category fields by those flags. Reading splits every line into number items and
 * keeps only the last complete group of three. Each appending form first adds the trimmed text in
 * lower case to the caller's string, then a style chosen from the flags raises characters from the
 * recorded start offset onwards. The copying forms run the in-place forms from offset 0 on a fresh
 * string, and no form reads or changes anything before its offset.
 */
#include "casing/casing.h"

#include <string>
#include <vector>

#include "text/text.h"

namespace chow {

namespace {

// Flags are only ever compared with 0 and 1, so saturating far below the
// type's limit keeps a hand-typed run of digits from overflowing.
constexpr long long kFlagLimit = 1'000'000'000;

// Line ends also separate items, because each line is split on its own and its items are appended
// to one shared list.
bool is_item_separator(char c) { return c == ',' || c == ' ' || c == '\t'; }

// A lone sign, an empty item or any non-digit character reads as 0. For example, "-12" gives -12,
// "+7" gives 7 and "1x" gives 0.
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

// Runs of separators are skipped as a whole, so "1,,2" yields two values and no empty item between
// them. Each maximal run of other characters becomes one value, appended in order.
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

// A `from` equal to the size changes nothing.
void upper_case_in_place(std::string& text, std::size_t from) {
  char* const end = text.data() + text.size();
  for (char* at = text.data() + from; at < end; ++at) *at = ascii_upper(*at);
}

}  // namespace

// Every number from every line is gathered first. A count that is not a multiple of three throws.
// With six values, the group values[3..5] wins, so a later group overrides an earlier one. An
// empty file keeps the default 0 0 0.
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
    // The count here is a nonzero multiple of three, so it is at least 3 and the subtraction
    // cannot wrap.
    std::size_t last_group = values.size() - 3;
    flags = {values[last_group], values[last_group + 1], values[last_group + 2]};
  }
  return flags;
}

// The string is grown first and the new bytes are then overwritten, so `from` (the old size) marks
// where the lower-cased copy starts.
void append_lower(std::string& out, std::string_view text) {
  const std::size_t from = out.size();
  out.resize(from + text.size());
  // Plain pointers, so that the compiler may case many bytes at once.
  char* to = out.data() + from;
  for (std::size_t index = 0; index < text.size(); ++index) to[index] = ascii_lower(text[index]);
}

// The character at `from` is raised, and so is every character after a space, "-" or "(". Raising
// never turns a letter into one of these three characters, so the scan can read characters it has
// already changed. For example, "apple-pie (hot)" becomes "Apple-Pie (Hot)". An empty tail returns
// at once.
void capitalise_words_in_place(std::string& text, std::size_t from) {
  if (from >= text.size()) return;
  text[from] = ascii_upper(text[from]);
  // The loop stops one before the end, so text[i + 1] stays in bounds.
  for (std::size_t i = from; i + 1 < text.size(); ++i) {
    char c = text[i];
    if (c == ' ' || c == '-' || c == '(') text[i + 1] = ascii_upper(text[i + 1]);
  }
}

std::string capitalise_words(std::string_view text) {
  std::string result(text);
  capitalise_words_in_place(result, 0);
  return result;
}

// Writes flag1, flag2 and flag3, one per line, which read_options reads back as a single group.
void write_options(TextWriter& file, const CasingFlags& flags) {
  for (long long flag : {flags.flag1, flags.flag2, flags.flag3}) file.write_line(std::to_string(flag));
}

TitleStyle title_style(const CasingFlags& flags) {
  return flags.flag1 == 1 ? TitleStyle::kUpper : TitleStyle::kCapitalised;
}

// This differs from title_style only when flag1 is 1 and flag2 is neither 0 nor 1. For (1,2,0),
// title_style gives upper case, but this gives capitalised.
TitleStyle strict_title_style(const CasingFlags& flags) {
  const bool upper = flags.flag1 == 1 && (flags.flag2 == 0 || flags.flag2 == 1);
  return upper ? TitleStyle::kUpper : TitleStyle::kCapitalised;
}

void apply_title_style_in_place(std::string& text, std::size_t from, TitleStyle style) {
  if (style == TitleStyle::kUpper) {
    upper_case_in_place(text, from);
  } else {
    capitalise_words_in_place(text, from);
  }
}

std::string apply_title_style(std::string_view lower_title, TitleStyle style) {
  std::string title(lower_title);
  apply_title_style_in_place(title, 0, style);
  return title;
}

// `from` is taken before appending, so only the new text is styled.
void append_case_title(std::string& out, std::string_view text, const CasingFlags& flags) {
  const std::size_t from = out.size();
  append_lower(out, trim_spaces(text));
  apply_title_style_in_place(out, from, title_style(flags));
}

std::string case_title(std::string_view text, const CasingFlags& flags) {
  std::string title;
  append_case_title(title, text, flags);
  return title;
}

// Traced cases: (1,1,0) and (1,1,1) give upper; (0,1,0) and (1,0,1) give capitalised; (1,0,0),
// (0,0,0) and (0,1,1) give lower.
KeywordStyle keyword_style(const CasingFlags& flags) {
  if (flags.flag1 == 1 && flags.flag2 == 1) return KeywordStyle::kUpper;
  bool capitalised = (flags.flag1 == 0 && flags.flag2 == 1 && flags.flag3 == 0) ||
                     (flags.flag1 == 1 && flags.flag2 == 0 && flags.flag3 == 1);
  return capitalised ? KeywordStyle::kCapitalised : KeywordStyle::kLower;
}

KeywordStyle strict_keyword_style(const CasingFlags& flags) {
  // (1,1,1) comes back from keyword_style as upper and is turned into lower here. Every other
  // combination gets keyword_style's answer.
  if (flags == CasingFlags{1, 1, 0}) return KeywordStyle::kUpper;
  const KeywordStyle style = keyword_style(flags);
  return style == KeywordStyle::kUpper ? KeywordStyle::kLower : style;
}

// (1,1,x) upper-cases the whole field. (1,0,0) and (0,0,x) leave it as given. Every other
// combination raises only the first character, so "cake, chocolate" becomes "Cake, chocolate". The
// size check keeps an empty tail untouched.
void case_compuchef_field_in_place(std::string& text, std::size_t from, const CasingFlags& flags) {
  if (flags.flag1 == 1 && flags.flag2 == 1) {
    upper_case_in_place(text, from);
    return;
  }
  const bool lower = (flags.flag1 == 1 && flags.flag2 == 0 && flags.flag3 == 0) ||
                     (flags.flag1 == 0 && flags.flag2 == 0);
  if (!lower && from < text.size()) text[from] = ascii_upper(text[from]);
}

std::string case_compuchef_field(std::string_view lower_field, const CasingFlags& flags) {
  std::string field(lower_field);
  case_compuchef_field_in_place(field, 0, flags);
  return field;
}

void apply_keyword_style_in_place(std::string& text, std::size_t from, KeywordStyle style) {
  switch (style) {
    case KeywordStyle::kUpper:
      upper_case_in_place(text, from);
      return;
    case KeywordStyle::kCapitalised:
      capitalise_words_in_place(text, from);
      return;
    case KeywordStyle::kLower:
      // The text is already lower case, so it is left as it stands.
      return;
  }
}

std::string apply_keyword_style(std::string_view lower_text, KeywordStyle style) {
  std::string text(lower_text);
  apply_keyword_style_in_place(text, 0, style);
  return text;
}

void append_case_keywords(std::string& out, std::string_view text, const CasingFlags& flags) {
  const std::size_t from = out.size();
  append_lower(out, trim_spaces(text));
  // Nothing was appended (an empty or all-blank text), so "misc" is used and then styled; with
  // (1,1,0) it becomes "MISC".
  if (out.size() == from) out += "misc";
  apply_keyword_style_in_place(out, from, keyword_style(flags));
}

std::string case_keywords(std::string_view text, const CasingFlags& flags) {
  std::string keywords;
  append_case_keywords(keywords, text, flags);
  return keywords;
}

}  // namespace chow
