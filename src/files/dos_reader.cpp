#include "files/dos_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/dos_errors.h"

namespace chow {

DosReader::DosReader(OpenedFile file, std::shared_ptr<OpenFiles> open_files, LineEnds line_ends,
                     std::size_t piece_size, std::shared_ptr<FileThread> file_thread)
    : DosFile(std::move(file), std::move(open_files)),
      buffer_(kSplitBlockSize),
      lines_(kSplitBlockSize),
      // Under kAny there is nothing to decide: every line end counts.
      line_end_decided_(line_ends == LineEnds::kAny),
      splitting_{'\r', line_ends == LineEnds::kAny ? '\n' : '\r'},
      file_thread_(std::move(file_thread)),
      channel_(descriptor()),
      piece_size_(std::max<std::size_t>(piece_size, 1)) {
  // A piece read ahead comes in a buffer of its own, which the reader takes
  // over; a buffer of the reader's own would only be cleared and given up.
  if (file_thread_ != nullptr) {
    read_ahead({});
  } else {
    buffer_.resize(piece_size_ + kSplitBlockSize);
  }
}

DosReader::~DosReader() { close(); }

bool DosReader::split_more_lines() {
  for (;;) {
    if (const std::size_t count = split_lines(); count > 0) {
      next_line_ = lines_.data();
      end_of_lines_ = lines_.data() + count;
      return true;
    }
    if (!read_more()) break;
  }
  if (unsplit_ == end_) return false;
  // The last line, without a line end.
  lines_.front() = std::string_view(buffer_.data() + unsplit_, end_ - unsplit_);
  next_line_ = lines_.data();
  end_of_lines_ = next_line_ + 1;
  unsplit_ = end_;
  return true;
}

std::size_t DosReader::split_lines() {
  const char* next = buffer_.data() + unsplit_;
  const std::size_t count = chow::split_lines(splitting_, next, buffer_.data() + end_, lines_);
  unsplit_ = static_cast<std::size_t>(next - buffer_.data());
  return count;
}

std::size_t DosReader::capacity() const { return buffer_.size() - kSplitBlockSize; }

bool DosReader::read_more() {
  if (data_ended_ || is_closed()) return false;
  std::size_t mark = 0;
  const std::size_t count = file_thread_ != nullptr ? take_piece_read_ahead(mark) : read_piece();
  if (count == 0) {
    data_ended_ = true;
    return false;
  }
  bytes_consumed_from_descriptor_ += static_cast<long long>(count);
  const std::size_t read_from = end_;
  if (file_thread_ == nullptr) {
    mark = end_of_file_mark_in(buffer_.data() + read_from, count);
  }
  end_ = read_from + mark;
  data_ended_ = mark < count;
  // A line ending with a carriage return at the end of the data must not
  // take the stale byte behind it for its line feed.
  buffer_[end_] = '\0';
  if (!line_end_decided_) decide_line_end(read_from);
  return true;
}

void DosReader::decide_line_end(std::size_t from) {
  LineEnd decided = scan_for_line_end(std::string_view(buffer_.data() + from, end_ - from));
  if (decided == LineEnd::kUndecided && !data_ended_) decided = scan_ahead();
  splitting_.line_end = splitting_.other_line_end = decided == LineEnd::kCarriageReturn ? '\r' : '\n';
  line_end_decided_ = true;
}

LineEnd DosReader::scan_ahead() {
  std::vector<char> chunk(kReadBufferSize);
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

std::size_t DosReader::read_piece() {
  const std::size_t kept = end_ - unsplit_;
  if (unsplit_ > 0) std::memmove(buffer_.data(), buffer_.data() + unsplit_, kept);
  unsplit_ = 0;
  end_ = kept;
  if (end_ == capacity()) buffer_.resize(2 * capacity() + kSplitBlockSize);
  return read_at_most(buffer_.data() + end_, capacity() - end_);
}

// A piece is read behind room for the unsplit bytes of the one before, which
// are copied in front of it; the buffer given up is the next one read into.
std::size_t DosReader::take_piece_read_ahead(std::size_t& mark) {
  FileThread::ReadResult piece = file_thread_->take_read(channel_);
  mark = piece.mark;
  reading_ahead_ = false;
  if (piece.error != 0) throw FileError(read_failure_text(piece.error), "read " + name());
  if (piece.count == 0) return 0;
  std::vector<char>& arrived = piece.buffer;
  const std::size_t kept = end_ - unsplit_;
  std::size_t room = arrived.size() - piece_size_ - kSplitBlockSize;
  if (kept > room) {
    // A line longer than the room: the room and the pieces grow with it, so
    // that copying it costs no more than reading it.
    arrived.insert(arrived.begin() + static_cast<std::ptrdiff_t>(room), kept - room, '\0');
    room = kept;
    room_ = kept;
    piece_size_ = std::max(piece_size_, kept);
  }
  if (kept > 0) std::memcpy(arrived.data() + room - kept, buffer_.data() + unsplit_, kept);
  std::swap(buffer_, arrived);
  unsplit_ = room - kept;
  end_ = room;
  read_ahead(std::move(arrived));
  return piece.count;
}

void DosReader::read_ahead(std::vector<char>&& buffer) {
  buffer.resize(room_ + piece_size_ + kSplitBlockSize);
  file_thread_->queue_read(channel_, std::move(buffer), room_, piece_size_);
  reading_ahead_ = true;
}

std::size_t DosReader::read_at_most(char* into, std::size_t count) {
  for (;;) {
    ssize_t got = ::read(descriptor(), into, count);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw FileError(read_failure_text(errno), "read " + name());
  }
}

std::optional<FileError> DosReader::close() {
  next_line_ = end_of_lines_ = nullptr;
  unsplit_ = end_ = 0;
  data_ended_ = true;
  splitting_.line_feed_pending = false;
  // The descriptor must outlive the read ahead.
  if (reading_ahead_) {
    file_thread_->finish(channel_);
    reading_ahead_ = false;
  }
  return close_descriptor();
}

}  // namespace chow
