/*
 * Sets up one conversion: reads the CHOW.CFG flags, opens the intermediate file and its export
 * file, and shows the conversion's label, in the order the setup names. Both files are held
 * through Program::keep_open, so the program's closing flushes them and reports failures. A
 * converter reads lines through the frame, collects a record with add, and calls write_record,
 * which ends the record with the export end line, writes it out, counts it and redraws the count
 * on the label's row.
 */
#include "converters/converter_frame.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace chow {

namespace {

constexpr int kLabelColumn = 28;
// The count stands right-aligned in columns 22 to 25; a longer count keeps
// all its digits and reaches further left.
constexpr int kCountLastColumn = 25;
constexpr std::size_t kCountWidth = 4;

// Room for the longest long long, sign included.
constexpr std::size_t kCountRoom = 20;

// Built in the caller's room, as it is shown after every record.
std::string_view count_field(long long count, std::array<char, kCountRoom>& room) {
  // Pads on the left to 4 characters: 7 becomes "   7", while 12345 keeps all five digits with no
  // padding.
  std::array<char, kCountRoom> digits;
  const std::size_t length =
      static_cast<std::size_t>(std::to_chars(digits.data(), digits.data() + digits.size(), count).ptr - digits.data());
  const std::size_t padding = length < kCountWidth ? kCountWidth - length : 0;
  std::fill_n(room.begin(), padding, ' ');
  std::copy_n(digits.begin(), length, room.begin() + static_cast<std::ptrdiff_t>(padding));
  return {room.data(), padding + length};
}

}  // namespace

ConverterFrame::ConverterFrame(Program& program, const ConverterSetup& setup)
    : program_(program), setup_(setup) {
  switch (setup_.order) {
    case OpeningOrder::kOptionsFilesLabel:
      read_options_file();
      open_files();
      show_label();
      break;
    case OpeningOrder::kOptionsLabelFiles:
      read_options_file();
      show_label();
      open_files();
      break;
    case OpeningOrder::kFilesLabelOptions:
      open_files();
      show_label();
      read_options_file();
      break;
  }
}

void ConverterFrame::read_options_file() { flags_ = read_options(program_.files()); }

void ConverterFrame::open_files() {
  FileSystem& files = program_.files();
  intermediate_ = &program_.keep_open(files.open_for_reading(setup_.intermediate_file));
  const bool appended = opening_of_export_file(setup_.export_file) == ExportFileOpening::kAppended;
  // Only MM2LDOUT is appended to; every other export file is created anew, emptying it.
  export_ = &program_.keep_open(appended ? files.open_for_append(setup_.export_file) : files.create(setup_.export_file));
}

void ConverterFrame::show_label() {
  Console& console = program_.console();
  console.set_colours(colour::kBrightWhite, colour::kBlue);
  console.move_cursor(setup_.row, kLabelColumn);
  console.put_line(setup_.label);
}

void ConverterFrame::show_count() {
  Console& console = program_.console();
  std::array<char, kCountRoom> room;
  const std::string_view field = count_field(converted_, room);
  console.set_colours(colour::kBrightWhite, colour::kBlue);
  // The field ends in column 25: "   7" starts at column 22, and "12345" at column 21.
  console.move_cursor(setup_.row, kCountLastColumn + 1 - static_cast<int>(field.size()));
  console.put_line(field);
}

bool ConverterFrame::keep_line_and_look_ahead(std::string_view& line) {
  // The line is repointed at the copy kept in last_line_, which stays valid until the next call.
  last_line_.assign(line);
  line = last_line_;
  // Returns true only while the intermediate file has more to read.
  return !intermediate_->at_end();
}

bool ConverterFrame::read_raw_line(std::string_view& line) { return intermediate_->read_line(line); }

void ConverterFrame::write_record() {
  add(kExportEnd);
  export_->write_lines(record_.bytes());
  // The record is emptied only after it has been written, ready for the next one.
  record_.clear();
  ++converted_;
  show_count();
}

}  // namespace chow
