#include "splitter/board.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "text/text.h"

namespace chow {

namespace {

constexpr long long kCounterStart = 13;
constexpr int kCounterColumn = 25;
constexpr std::string_view kCounterLabel = "Input File Line #";
constexpr int kCounterNumberColumn = kCounterColumn + static_cast<int>(kCounterLabel.size());
constexpr char kFirstGlyph = static_cast<char>(220);

struct GroupLayout {
  std::string_view label;  // 8 characters, so the first glyph lands in column 14
  int first_row;
  char second_glyph;
};

// One row per BoardGroup, in the enum's order. A new group needs three free
// rows and a label of exactly 8 characters.
constexpr GroupLayout kGroups[kBoardGroupCount] = {
    {"Other   ", 3, static_cast<char>(234)},  {"Larderly", 6, static_cast<char>(238)},
    {"CompChef", 9, static_cast<char>(228)},  {"MealMast", 12, static_cast<char>(251)},
    {"MRS-Mast", 15, static_cast<char>(155)}, {"Griddle ", 18, static_cast<char>(232)},
    {"Vittles ", 21, static_cast<char>(157)},
};

// Where the glyph for a counter value goes. The first pass fills the 227
// cells with the first glyph; the second pass covers the same cells again,
// so its column offsets are the first pass's plus 227.
struct GlyphBand {
  long long first_counter;
  long long last_counter;
  int row_offset;
  long long column_offset;  // column = counter - column_offset
  bool second_glyph;
};

constexpr GlyphBand kBands[] = {
    {14, 80, 0, 0, false},      {81, 160, 1, 80, false},    {161, 240, 2, 160, false},
    {241, 307, 0, 227, true},   {308, 387, 1, 307, true},   {388, 467, 2, 387, true},
};

// Adds one to the digits of a number text in place, as an odometer does, and
// tells where the first changed digit stands. False, with the text as it
// was, when the sum needs one digit more or the number is not positive.
bool count_up(NumberText& number, std::size_t& first_changed) {
  if (number.length < 3 || number.bytes[0] != ' ') return false;
  std::size_t digit = number.length - 2;
  while (digit > 0 && number.bytes[digit] == '9') --digit;
  if (digit == 0) return false;
  ++number.bytes[digit];
  for (std::size_t rest = digit + 1; rest < number.length - 1; ++rest) number.bytes[rest] = '0';
  first_changed = digit;
  return true;
}

std::size_t common_prefix(std::string_view left, std::string_view right) {
  std::size_t same = 0;
  while (same < left.size() && same < right.size() && left[same] == right[same]) ++same;
  return same;
}

// A board count owns columns 1 to 5; its label begins at column 6. Counts up
// to 999 keep put_number's text, which leaves columns 4 and 5 as they were.
// Larger ones take all five columns, so that nothing of an earlier text shows
// through: the sign place, then four digits up to 9,999, past that the whole
// thousands or millions with a unit letter, rounded down so that a count
// never claims a recipe not found; left-aligned like put_number, padded with
// blanks. The units go on past M so that every long long, however far from a
// real archive, still has a true text that fits.
constexpr std::size_t kCountWidth = 5;
constexpr unsigned long long kLargestThreeDigits = 999;
constexpr unsigned long long kLargestFourDigits = 9'999;

struct CountUnit {
  unsigned long long size;
  char letter;
};

constexpr CountUnit kCountUnits[] = {
    {1'000ULL, 'k'},
    {1'000'000ULL, 'M'},
    {1'000'000'000ULL, 'G'},
    {1'000'000'000'000ULL, 'T'},
    {1'000'000'000'000'000ULL, 'P'},
    {1'000'000'000'000'000'000ULL, 'E'},  // the largest long long is 9E
};

void append_digits(NumberText& text, unsigned long long value) {
  char* const end = text.bytes.data() + text.bytes.size();
  text.length = static_cast<std::size_t>(std::to_chars(text.bytes.data() + text.length, end, value).ptr -
                                         text.bytes.data());
}

// The smallest unit in which the magnitude has at most three digits.
const CountUnit& unit_for(unsigned long long magnitude) {
  for (const CountUnit& unit : kCountUnits) {
    if (magnitude / unit.size <= kLargestThreeDigits) return unit;
  }
  return kCountUnits[std::size(kCountUnits) - 1];
}

const GroupLayout& layout_of(BoardGroup group) { return kGroups[static_cast<int>(group)]; }

std::optional<GlyphBand> band_for(long long counter) {
  for (const GlyphBand& band : kBands) {
    if (counter >= band.first_counter && counter <= band.last_counter) return band;
  }
  return std::nullopt;
}

}  // namespace

std::string_view board_label(BoardGroup group) { return trim_trailing_spaces(layout_of(group).label); }

NumberText board_count_text(long long count) {
  // Unsigned, so that the smallest long long has a magnitude too.
  const unsigned long long magnitude =
      count < 0 ? 0ULL - static_cast<unsigned long long>(count) : static_cast<unsigned long long>(count);
  if (magnitude <= kLargestThreeDigits) return number_text(count);
  NumberText text;
  text.bytes[text.length++] = count < 0 ? '-' : ' ';
  if (magnitude <= kLargestFourDigits) {
    append_digits(text, magnitude);
  } else {
    const CountUnit& unit = unit_for(magnitude);
    append_digits(text, magnitude / unit.size);
    text.bytes[text.length++] = unit.letter;
  }
  while (text.length < kCountWidth) text.bytes[text.length++] = ' ';
  return text;
}

ProgressBoard::ProgressBoard(Console& console) : console_(console) {
  counters_.fill(kCounterStart);
  console_.defer(this);
}

ProgressBoard::~ProgressBoard() {
  console_.draw_deferred();
  console_.defer(nullptr);
}

void ProgressBoard::draw_board_labels() {
  for (const GroupLayout& group : kGroups) {
    console_.move_cursor(group.first_row, 6);
    console_.put_line(group.label);
  }
}

bool ProgressBoard::counter_still_shown() const {
  const TextScreen& screen = console_.screen();
  return counter_drawn_ && screen.version() == version_after_counter_ &&
         screen.attribute() == attribute_of_counter_;
}

void ProgressBoard::show_line_counter(long long line_number) {
  if (!counter_still_shown()) {
    shown_number_ = number_text(line_number);
    console_.move_cursor(1, kCounterColumn);
    console_.put_text(kCounterLabel);
    console_.put_text(shown_number_.view());
  } else {
    std::size_t first_changed = 0;
    if (line_number != shown_value_ + 1 || !count_up(shown_number_, first_changed)) {
      const NumberText next = number_text(line_number);
      first_changed = common_prefix(shown_number_.view(), next.view());
      shown_number_ = next;
    }
    console_.move_cursor(1, kCounterNumberColumn + static_cast<int>(first_changed));
    console_.put_text(shown_number_.view().substr(first_changed));
  }
  shown_value_ = line_number;
  version_after_counter_ = console_.screen().version();
  attribute_of_counter_ = console_.screen().attribute();
  counter_drawn_ = true;
}

void ProgressBoard::advance_board(BoardGroup group) {
  long long& counter = counters_[static_cast<std::size_t>(group)];
  ++counter;
  const std::optional<GlyphBand> band = band_for(counter);
  if (!band) return;  // every cell already shows the second glyph
  const GroupLayout& layout = layout_of(group);
  console_.move_cursor(layout.first_row + band->row_offset,
                       static_cast<int>(counter - band->column_offset));
  console_.put_line(std::string(1, band->second_glyph ? layout.second_glyph : kFirstGlyph));
}

long long ProgressBoard::recipes_in(BoardGroup group) const {
  return counters_[static_cast<std::size_t>(group)] - kCounterStart;
}

void ProgressBoard::show_counts() {
  for (int index = 0; index < kBoardGroupCount; ++index) {
    console_.move_cursor(kGroups[index].first_row, 1);
    console_.put_text(board_count_text(recipes_in(static_cast<BoardGroup>(index))).view());
    console_.put_line();
  }
}

}  // namespace chow
