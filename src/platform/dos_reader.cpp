#include "platform/dos_reader.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/dos_errors.h"

namespace chow {

namespace {

/// Bytes looked at together for line ends; the buffer holds this many more
/// bytes than it takes data, so that a block's load never reads past it.
constexpr std::size_t kBlockSize = 64;

/// A bit for each of the 64 bytes at `block` that is `byte`, the first byte
/// in the lowest bit. Lines are short, so marking every line end of a block
/// at once beats searching for each one.
std::uint64_t byte_bits(const char* block, char byte) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_set1_epi8(byte);
  std::uint64_t bits = 0;
  for (int part = 0; part < 4; ++part) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, bytes)));
    bits |= static_cast<std::uint64_t>(found) << (16 * part);
  }
  return bits;
#else
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < kBlockSize; ++i) bits |= static_cast<std::uint64_t>(block[i] == byte) << i;
  return bits;
#endif
}

/// True when the line end at `stop` is a CR LF pair, whose line feed the line
/// takes with it.
bool ends_with_pair(const char* stop) {
  constexpr std::uint16_t kPair = std::endian::native == std::endian::little ? 0x0a0d : 0x0d0a;
  std::uint16_t two;
  std::memcpy(&two, stop, sizeof two);
  return two == kPair;
}

}  // namespace

DosReader::DosReader(OpenedFile file, std::shared_ptr<OpenFiles> open_files, LineEnds line_ends,
                     std::size_t buffer_size, std::shared_ptr<FileThread> file_thread)
    : DosFile(std::move(file), std::move(open_files)),
      buffer_(kBlockSize),
      lines_(kBlockSize),
      // Under kAny there is nothing to decide: every line end counts.
      line_end_decided_(line_ends == LineEnds::kAny),
      other_line_end_(line_ends == LineEnds::kAny ? '\n' : '\r'),
      file_thread_(std::move(file_thread)),
      channel_(descriptor()),
      piece_size_(std::max<std::size_t>(buffer_size, 1)) {
  // A piece read ahead comes in a buffer of its own, which the reader takes
  // over; a buffer of the reader's own would only be cleared and given up.
  if (file_thread_ != nullptr) {
    read_ahead({});
  } else {
    buffer_.resize(piece_size_ + kBlockSize);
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
  const char* const data = buffer_.data();
  const char* const end = data + end_;
  const char* next = data + unsplit_;
  if (line_feed_pending_ && next != end) {
    line_feed_pending_ = false;
    if (*next == '\n') ++next;
  }
  const char* const first = next;
  // Held apart from the members, which the stores of the lines could alias.
  const char one = line_end_, other = other_line_end_;
  std::string_view* line = lines_.data();
  // A block holds a line for each of its bits at most.
  const std::string_view* last_room = lines_.data() + lines_.size() - kBlockSize;
  const auto make_room = [&] {
    if (line <= last_room) return;
    line = grow_lines(line);
    last_room = lines_.data() + lines_.size() - kBlockSize;
  };
  // Where both bytes end lines, the line feed right behind a carriage return
  // belongs to it and is no line end of its own: a CR LF line costs one bit.
  // The carriage return at the last byte of the block before counts too.
  const bool both_end_lines = one != other;
  std::uint64_t carriage_return_before = 0;
  const auto line_end_bits = [&](const char* block) {
    const std::uint64_t ones = byte_bits(block, one);
    std::uint64_t bits = ones;
    if (both_end_lines) {
      bits |= byte_bits(block, other) & ~(ones << 1 | carriage_return_before);
      carriage_return_before = ones >> 63;
    }
    return bits;
  };
  const auto take_lines = [&](const char* block, std::uint64_t bits) {
    while (bits != 0) {
      const char* stop = block + __builtin_ctzll(bits);
      bits &= bits - 1;
      *line++ = std::string_view(next, static_cast<std::size_t>(stop - next));
      // The byte behind the data is never a line feed (read_more sees to it).
      next = stop + 1 + ends_with_pair(stop);
    }
  };
  // Whole blocks, then the data's last bytes, whose block ends behind it.
  const char* block = next;
  const char* const whole_blocks_end = block + (end - block) / kBlockSize * kBlockSize;
  for (; block != whole_blocks_end; block += kBlockSize) {
    make_room();
    take_lines(block, line_end_bits(block));
  }
  if (block != end) {
    make_room();
    take_lines(block, line_end_bits(block) & ((std::uint64_t{1} << (end - block)) - 1));
  }
  // A line feed read next belongs to the carriage return ending the data.
  if (next == end && next != first && end[-1] == '\r') line_feed_pending_ = true;
  unsplit_ = static_cast<std::size_t>(next - data);
  return static_cast<std::size_t>(line - lines_.data());
}

std::string_view* DosReader::grow_lines(std::string_view* line) {
  const auto count = static_cast<std::size_t>(line - lines_.data());
  lines_.resize(std::max(2 * lines_.size(), count + kBlockSize));
  return lines_.data() + count;
}

std::size_t DosReader::capacity() const { return buffer_.size() - kBlockSize; }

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
    const void* found = std::memchr(buffer_.data() + read_from, kEndOfFileMark, count);
    mark = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - (buffer_.data() + read_from))
                            : count;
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
  if (end_ == capacity()) buffer_.resize(2 * capacity() + kBlockSize);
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
  std::size_t room = arrived.size() - piece_size_ - kBlockSize;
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
  buffer.resize(room_ + piece_size_ + kBlockSize);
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
  line_feed_pending_ = false;
  // The descriptor must outlive the read ahead.
  if (reading_ahead_) {
    file_thread_->finish(channel_);
    reading_ahead_ = false;
  }
  return close_descriptor();
}

}  // namespace chow
