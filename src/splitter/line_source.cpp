#include "splitter/line_source.h"

#include <iterator>
#include <utility>

namespace chow {

LineSource::LineSource(FileSystem& files, std::vector<std::string> names, Rereading rereading)
    : files_(files), names_(std::move(names)), keeps_capture_lines_(rereading != Rereading::kNever) {
  open_file();
}

void LineSource::open_file() {
  // Lines of an input may end in CR LF, CR or LF, mixed: archives are
  // joined from several sources.
  reader_ = files_.open_for_reading(names_[file_index_], LineEnds::kAny);
  line_number_ = 0;
}

bool LineSource::next_file() {
  if (file_index_ + 1 >= names_.size()) return false;
  reader_.reset();
  ++file_index_;
  open_file();
  return true;
}

void LineSource::begin_capture(std::string_view first_line) {
  capturing_ = true;
  capture_first_line_ = line_number_;
  kept_count_ = 0;
  if (keeps_capture_lines_) first_line_text_.assign(first_line);
}

void LineSource::end_capture() {
  capturing_ = false;
  kept_count_ = 0;
}

void LineSource::read_capture_again() {
  // At the front: lines still waiting to be read again come after these,
  // as they came after them the first time.
  read_again_.insert(read_again_.begin(), std::make_move_iterator(kept_.begin()),
                     std::make_move_iterator(kept_.begin() + static_cast<std::ptrdiff_t>(kept_count_)));
  end_capture();
}

void LineSource::keep(std::string_view line) {
  if (kept_count_ == kept_.size()) kept_.emplace_back();
  NumberedLine& kept = kept_[kept_count_++];
  kept.number = line_number_;
  kept.text.assign(line);
}

bool LineSource::take_line_read_again(CurrentLine& line) {
  NumberedLine& again = read_again_.front();
  line_number_ = again.number;
  line.take(std::move(again.text));
  read_again_.pop_front();
  if (keeps_capture_lines_ && capturing_) keep(line);
  return true;
}

}  // namespace chow
