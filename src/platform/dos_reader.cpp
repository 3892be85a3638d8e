#include "platform/dos_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/dos_errors.h"

namespace chow {

namespace {

/// The first `one` or `other` in [from, end), or end. Lines are short, so a
/// line's end is looked for in 16-byte steps where the machine has them.
const char* find_line_end(const char* from, const char* end, char one, char other) {
#if defined(__SSE2__)
  const __m128i ones = _mm_set1_epi8(one);
  const __m128i others = _mm_set1_epi8(other);
  while (end - from >= 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, ones), _mm_cmpeq_epi8(chunk, others)));
    if (found != 0) return from + __builtin_ctz(static_cast<unsigned>(found));
    from += 16;
  }
#endif
  while (from != end && *from != one && *from != other) ++from;
  return from;
}

}  // namespace

DosReader::DosReader(OpenedFile file, std::shared_ptr<OpenFiles> open_files, LineEnds line_ends,
                     std::size_t buffer_size, std::shared_ptr<FileThread> file_thread)
    : DosFile(std::move(file), std::move(open_files)),
      buffer_(std::max<std::size_t>(buffer_size, 1)),
      // Under kAny there is nothing to decide: every line end counts.
      line_end_decided_(line_ends == LineEnds::kAny),
      other_line_end_(line_ends == LineEnds::kAny ? '\n' : '\r'),
      file_thread_(std::move(file_thread)),
      channel_(descriptor()),
      piece_size_(buffer_.size()) {
  if (file_thread_ != nullptr) read_ahead({});
}

DosReader::~DosReader() { close(); }

bool DosReader::split_more_lines() {
  lines_.clear();
  next_ = 0;
  for (;;) {
    split_lines();
    if (!lines_.empty()) return true;
    if (!read_more()) break;
  }
  if (unsplit_ == end_) return false;
  // The last line, without a line end.
  lines_.emplace_back(buffer_.data() + unsplit_, end_ - unsplit_);
  unsplit_ = end_;
  return true;
}

void DosReader::split_lines() {
  const char* const data = buffer_.data();
  const char* const end = data + end_;
  const char* next = data + unsplit_;
  if (line_feed_pending_ && next != end) {
    line_feed_pending_ = false;
    if (*next == '\n') ++next;
  }
  for (;;) {
    const char* stop = find_line_end(next, end, line_end_, other_line_end_);
    if (stop == end) break;
    lines_.emplace_back(next, static_cast<std::size_t>(stop - next));
    next = stop + 1;
    if (*stop == '\r') {
      if (next == end) {
        line_feed_pending_ = true;
      } else if (*next == '\n') {
        ++next;
      }
    }
  }
  unsplit_ = static_cast<std::size_t>(next - data);
}

bool DosReader::read_more() {
  if (data_ended_ || is_closed()) return false;
  const std::size_t count = file_thread_ != nullptr ? take_piece_read_ahead() : read_piece();
  if (count == 0) {
    data_ended_ = true;
    return false;
  }
  bytes_consumed_from_descriptor_ += static_cast<long long>(count);
  const std::size_t read_from = end_;
  end_ += count;
  if (const void* mark = std::memchr(buffer_.data() + read_from, kEndOfFileMark, count)) {
    end_ = static_cast<std::size_t>(static_cast<const char*>(mark) - buffer_.data());
    data_ended_ = true;
  }
  if (!line_end_decided_) decide_line_end(read_from);
  return true;
}

void DosReader::decide_line_end(std::size_t from) {
  LineEnd decided = scan_for_line_end(std::string_view(buffer_.data() + from, end_ - from));
  if (decided == LineEnd::kUndecided && !data_ended_) decided = scan_ahead();
  line_end_ = other_line_end_ = decided == LineEnd::kCarriageReturn ? '\r' : '\n';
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
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  return read_at_most(buffer_.data() + end_, buffer_.size() - end_);
}

// A piece is read behind room for the unsplit bytes of the one before, which
// are copied in front of it; the buffer given up is the next one read into.
std::size_t DosReader::take_piece_read_ahead() {
  FileThread::ReadResult piece = file_thread_->take_read(channel_);
  reading_ahead_ = false;
  if (piece.error != 0) throw FileError(read_failure_text(piece.error), "read " + name());
  if (piece.count == 0) return 0;
  std::vector<char>& arrived = piece.buffer;
  const std::size_t kept = end_ - unsplit_;
  std::size_t room = arrived.size() - piece_size_;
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
  buffer.resize(room_ + piece_size_);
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
  lines_.clear();
  next_ = 0;
  unsplit_ = end_ = 0;
  data_ended_ = true;
  line_feed_pending_ = false;
  // The descriptor must outlive the read ahead.
  if (reading_ahead_) {
    file_thread_->finish(channel_);
    reading_ahead_ = false;
  }
  return close_descriptor();
}

}  // namespace chow
