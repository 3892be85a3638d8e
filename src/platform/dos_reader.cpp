#include "platform/dos_reader.h"

#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

#include "platform/dos_errors.h"

namespace chow {

DosReader::DosReader(OpenedFile file, std::shared_ptr<OpenFiles> open_files, LineEnds line_ends,
                     std::size_t buffer_size)
    : DosFile(std::move(file), std::move(open_files)),
      buffer_(buffer_size),
      // Under kAny there is nothing to decide: every line end counts.
      line_end_decided_(line_ends == LineEnds::kAny),
      any_line_end_(line_ends == LineEnds::kAny) {}

bool DosReader::read_line(std::string& line) {
  line.clear();
  if (!byte_at_hand() && !next_byte_ready()) return false;
  for (;;) {
    const char* start = buffer_.data() + begin_;
    std::size_t available = end_ - begin_;
    const char* stop = any_line_end_ ? find_any_line_end()
                                     : static_cast<const char*>(std::memchr(start, line_end_, available));
    if (stop != nullptr) {
      line.append(start, stop);
      begin_ += static_cast<std::size_t>(stop - start) + 1;
      if (*stop == '\r') take_line_feed();
      return true;
    }
    line.append(start, available);
    begin_ = end_;
    if (!fill()) return true;  // the last line, without a line end
  }
}

const char* DosReader::find_any_line_end() {
  const std::size_t stop =
      std::min(next_in_buffer('\r', next_carriage_return_), next_in_buffer('\n', next_line_feed_));
  return stop == end_ ? nullptr : buffer_.data() + stop;
}

std::size_t DosReader::next_in_buffer(char byte, std::size_t& known) const {
  if (known == kNotSearched || known < begin_) {
    const void* found = std::memchr(buffer_.data() + begin_, byte, end_ - begin_);
    known = found ? static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data()) : end_;
  }
  return known;
}

void DosReader::take_line_feed() {
  // At a chunk border the line feed is looked for once the next chunk is in.
  if (begin_ == end_) {
    line_feed_pending_ = true;
  } else if (buffer_[begin_] == '\n') {
    ++begin_;
  }
}

bool DosReader::at_end() { return !byte_at_hand() && !next_byte_ready(); }

bool DosReader::next_byte_ready() {
  if (begin_ == end_ && !fill()) return false;
  if (line_feed_pending_) {
    line_feed_pending_ = false;
    if (buffer_[begin_] == '\n') {
      ++begin_;
      if (begin_ == end_ && !fill()) return false;
    }
  }
  return true;
}

bool DosReader::fill() {
  begin_ = end_ = 0;
  next_carriage_return_ = next_line_feed_ = kNotSearched;
  if (data_ended_ || is_closed()) return false;
  std::size_t count = read_at_most(buffer_.data(), buffer_.size());
  if (count == 0) {
    data_ended_ = true;
    return false;
  }
  bytes_consumed_from_descriptor_ += static_cast<long long>(count);
  end_ = count;
  if (const void* mark = std::memchr(buffer_.data(), kEndOfFileMark, count)) {
    end_ = static_cast<std::size_t>(static_cast<const char*>(mark) - buffer_.data());
    data_ended_ = true;
  }
  if (!line_end_decided_) decide_line_end();
  return end_ > 0;
}

void DosReader::decide_line_end() {
  LineEnd decided = scan_for_line_end(std::string_view(buffer_.data(), end_));
  if (decided == LineEnd::kUndecided && !data_ended_) decided = scan_ahead();
  line_end_ = decided == LineEnd::kCarriageReturn ? '\r' : '\n';
  line_end_decided_ = true;
}

LineEnd DosReader::scan_ahead() {
  std::vector<char> chunk(buffer_.size());
  off_t offset = static_cast<off_t>(bytes_consumed_from_descriptor_);
  for (;;) {
    ssize_t count = ::pread(descriptor(), chunk.data(), chunk.size(), offset);
    if (count < 0 && errno == EINTR) continue;
    // A pipe cannot be looked into; a file without a carriage return in its
    // first chunk is most likely one of today's line feed files.
    if (count < 0 && errno == ESPIPE) return LineEnd::kLineFeed;
    if (count < 0) throw FileError(read_failure_text(errno), "read " + name());
    if (count == 0) return LineEnd::kLineFeed;
    LineEnd decided = scan_for_line_end(std::string_view(chunk.data(), static_cast<std::size_t>(count)));
    if (decided != LineEnd::kUndecided) return decided;
    offset += count;
  }
}

std::size_t DosReader::read_at_most(char* into, std::size_t count) {
  for (;;) {
    ssize_t got = ::read(descriptor(), into, count);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw FileError(read_failure_text(errno), "read " + name());
  }
}

std::optional<FileError> DosReader::close() {
  begin_ = end_ = 0;
  data_ended_ = true;
  line_feed_pending_ = false;
  return close_descriptor();
}

}  // namespace chow
