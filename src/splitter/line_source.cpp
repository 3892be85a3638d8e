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
  lines_in_earlier_files_ += reader_lines_;
  reader_lines_ = 0;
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
  keeping_ = keeps_capture_lines_;
  note_how_lines_are_read();
  capture_first_line_ = line_number_;
  forget_kept_lines();
  if (keeps_capture_lines_) first_line_text_.assign(first_line);
}

void LineSource::end_capture() {
  capturing_ = false;
  keeping_ = false;
  note_how_lines_are_read();
  forget_kept_lines();
}

void LineSource::forget_kept_lines() {
  kept_count_ = 0;
  first_unheld_ = 0;
  held_.clear();
}

void LineSource::hold_kept_lines() {
  std::size_t size = 0;
  for (std::size_t i = first_unheld_; i < kept_count_; ++i) size += kept_lines_[i].text.size();
  char* at = held_.emplace_back(new char[std::max<std::size_t>(size, 1)]).get();
  for (std::size_t i = first_unheld_; i < kept_count_; ++i) {
    std::string_view& text = kept_lines_[i].text;
    std::copy(text.begin(), text.end(), at);
    text = std::string_view(at, text.size());
    at += text.size();
  }
  first_unheld_ = kept_count_;
}

void LineSource::read_capture_again() {
  // At the front: lines still waiting to be read again come after these,
  // as they came after them the first time.
  std::vector<NumberedLine> again;
  again.reserve(kept_count_);
  for (std::size_t i = 0; i < kept_count_; ++i) again.push_back({kept_lines_[i].number, std::string(kept_lines_[i].text)});
  read_again_.insert(read_again_.begin(), std::make_move_iterator(again.begin()), std::make_move_iterator(again.end()));
  end_capture();
}

bool LineSource::take_line_read_again(CurrentLine& line) {
  NumberedLine& again = read_again_.front();
  line_number_ = again.number;
  line.take(std::move(again.text));
  read_again_.pop_front();
  note_how_lines_are_read();
  if (keeping_) {
    // The line's bytes go with the next line read again: held at once.
    keep(line);
    hold_kept_lines();
  }
  return true;
}

}  // namespace chow
