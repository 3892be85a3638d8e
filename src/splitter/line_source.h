#pragma once
// Where the first phase takes its lines: the input files, read one after
// the other, each line numbered within its file. A capture that is given up
// has the lines it read behind its first line handed back, so that they are
// examined again as if the recipe had never started.

#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/files.h"

namespace chow {

/// The line under examination. Most lines are only looked at and stored, so
/// a line as read stays a view of the reader's bytes, valid until its next
/// read; a line that is rewritten gets bytes of its own first.
class CurrentLine {
 public:
  operator std::string_view() const { return owned_ ? std::string_view(text_) : read_; }
  std::size_t size() const { return std::string_view(*this).size(); }
  /// The line just read, left where the reader holds it.
  void refer_to(std::string_view read) {
    read_ = read;
    owned_ = false;
  }
  /// A line of its own, such as one read again.
  void take(std::string&& text) {
    text_ = std::move(text);
    owned_ = true;
  }
  /// The line's own bytes, to be rewritten or replaced.
  std::string& text() {
    if (!owned_) {
      text_.assign(read_);
      owned_ = true;
    }
    return text_;
  }

 private:
  std::string_view read_;
  std::string text_;
  bool owned_ = false;
};

/// Whether a capture that is given up has its lines examined again: a run
/// that stops at its first problem never asks, so it keeps no lines.
enum class Rereading { kNever, kAfterAGivenUpCapture };

class LineSource {
 public:
  /// Opens the first of `names` (a run names one or more files); the others
  /// are opened as the ones before them end. An input that cannot be opened
  /// throws FileError.
  LineSource(FileSystem& files, std::vector<std::string> names, Rereading rereading);

  /// Reads the next line of the current file into `line`. False at the
  /// file's end, with nothing read or counted: a file's end ends its last
  /// line, and a capture never reads on into the next file.
  bool read(CurrentLine& line) {
    const bool apart = reads_apart_;
    if (apart) {
      if (!read_again_.empty()) return take_line_read_again(line);
      // The lines kept so far are views of the reader's bytes, which a read
      // that has to bring in the next piece gives up.
      if (!reader_->lines_ahead()) hold_kept_lines();
    }
    std::string_view view;
    const bool read = reader_->read_line(view);
    line.refer_to(view);
    if (!read) return false;
    line_number_ = ++reader_lines_;
    // With no line waiting to be read again, reading apart is keeping.
    if (apart) keep(view);
    return true;
  }

  /// Moves on to the next file once the current one has ended; false when
  /// there is none.
  bool next_file();

  /// The number of the line read last, within its file.
  long long line_number() const { return line_number_; }
  /// Lines read from all files so far; a line read again is not counted again.
  long long lines_read() const { return lines_in_earlier_files_ + reader_lines_; }
  /// The name of the file the line read last comes from, as it was given.
  const std::string& file_name() const { return names_[file_index_]; }

  /// The line read last, `first_line` as it was read, is the first line of a
  /// capture: the lines read from now on are kept, until the capture ends or
  /// is given up.
  void begin_capture(std::string_view first_line);
  /// The capture was written or abandoned: its lines are forgotten.
  void end_capture();
  /// The capture was given up: the lines it read behind its first line are
  /// read again, before any other, in the order they were first read. A
  /// problem met outside a capture has nothing to read again.
  void read_capture_again();
  /// The number of the capture's first line: what a cut-off recipe's error
  /// names.
  long long capture_first_line() const { return capture_first_line_; }
  /// That line as it was read, where the source keeps the capture's lines.
  std::string_view capture_first_line_text() const { return first_line_text_; }
  bool capturing() const { return capturing_; }

 private:
  struct NumberedLine {
    long long number = 0;
    std::string text;
  };

  bool take_line_read_again(CurrentLine& line);
  void note_how_lines_are_read() { reads_apart_ = keeping_ || !read_again_.empty(); }
  /// Every line of a capture goes through here in a keep-going run or a
  /// check, so it keeps the line where it is, a view of the reader's bytes:
  /// they are copied only when the reader is about to give them up.
  void keep(std::string_view line) {
    if (kept_count_ == kept_lines_.size()) kept_lines_.resize(std::max<std::size_t>(256, 2 * kept_lines_.size()));
    kept_lines_[kept_count_++] = {line_number_, line};
  }
  /// Copies the kept lines that are still views of the reader's bytes into
  /// bytes of the source's own.
  void hold_kept_lines();
  void forget_kept_lines();
  void open_file();

  FileSystem& files_;
  std::vector<std::string> names_;
  std::size_t file_index_ = 0;
  std::unique_ptr<TextReader> reader_;
  long long line_number_ = 0;
  /// Lines taken from the current file's reader, and from the files before.
  long long reader_lines_ = 0;
  long long lines_in_earlier_files_ = 0;
  long long capture_first_line_ = 0;
  std::string first_line_text_;
  bool keeps_capture_lines_;
  bool capturing_ = false;
  /// Capturing, where the capture's lines are kept.
  bool keeping_ = false;
  /// Keeping, or lines are waiting to be read again: the one test of a read.
  bool reads_apart_ = false;
  // The lines of the capture under way behind its first line. From
  // `first_unheld_` on they are views of the reader's bytes; those before
  // point into `held_`, blocks that never move once filled.
  struct KeptLine {
    long long number;
    std::string_view text;
  };
  std::vector<KeptLine> kept_lines_;
  std::size_t kept_count_ = 0;
  std::size_t first_unheld_ = 0;
  std::vector<std::unique_ptr<char[]>> held_;
  std::deque<NumberedLine> read_again_;
};

}  // namespace chow
