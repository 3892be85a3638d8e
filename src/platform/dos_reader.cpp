#include "platform/dos_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos_errors.h"

namespace chow {

DosReader::DosReader(OpenedFile file, std::shared_ptr<OpenFiles> open_files,
                     std::size_t buffer_size)
    : DosFile(std::move(file), std::move(open_files)), buffer_(buffer_size) {}

bool DosReader::read_line(std::string& line) {
  line.clear();
  if (!byte_at_hand() && !next_byte_ready()) return false;
  for (;;) {
    const char* start = buffer_.data() + begin_;
    std::size_t available = end_ - begin_;
    const void* found = std::memchr(start, line_end_, available);
    if (found) {
      const char* stop = static_cast<const char*>(found);
      line.append(start, stop);
      begin_ += static_cast<std::size_t>(stop - start) + 1;
      if (line_end_ == '\r') take_line_feed();
      return true;
    }
    line.append(start, available);
    begin_ = end_;
    if (!fill()) return true;  // the last line, without a line end
  }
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
