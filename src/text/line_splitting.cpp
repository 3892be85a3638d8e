#include "text/line_splitting.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/dos_text.h"

namespace chow {

namespace {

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
  for (std::size_t i = 0; i < kSplitBlockSize; ++i) bits |= static_cast<std::uint64_t>(block[i] == byte) << i;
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

/// Makes room in `lines` for the lines of one more block behind `line`;
/// where `line` is now.
std::string_view* grow_lines(std::vector<std::string_view>& lines, std::string_view* line) {
  const auto count = static_cast<std::size_t>(line - lines.data());
  lines.resize(std::max(2 * lines.size(), count + kSplitBlockSize));
  return lines.data() + count;
}

}  // namespace

std::size_t split_lines(LineSplitting& splitting, const char*& next_byte, const char* const end,
                        std::vector<std::string_view>& lines) {
  const char* next = next_byte;
  if (splitting.line_feed_pending && next != end) {
    splitting.line_feed_pending = false;
    if (*next == '\n') ++next;
  }
  const char* const first = next;
  // Held apart from the splitting, which the stores of the lines could alias.
  const char one = splitting.line_end, other = splitting.other_line_end;
  if (lines.size() < kSplitBlockSize) lines.resize(kSplitBlockSize);
  std::string_view* line = lines.data();
  // A block holds a line for each of its bits at most.
  const std::string_view* last_room = lines.data() + lines.size() - kSplitBlockSize;
  const auto make_room = [&] {
    if (line <= last_room) return;
    line = grow_lines(lines, line);
    last_room = lines.data() + lines.size() - kSplitBlockSize;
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
      // The byte at the end is never a line feed (the caller sees to it).
      next = stop + 1 + ends_with_pair(stop);
    }
  };
  // Whole blocks, then the last bytes, whose block ends behind them.
  const char* block = next;
  const char* const whole_blocks_end = block + (end - block) / kSplitBlockSize * kSplitBlockSize;
  for (; block != whole_blocks_end; block += kSplitBlockSize) {
    make_room();
    take_lines(block, line_end_bits(block));
  }
  if (block != end) {
    make_room();
    take_lines(block, line_end_bits(block) & ((std::uint64_t{1} << (end - block)) - 1));
  }
  // A line feed read next belongs to the carriage return ending the bytes.
  if (next == end && next != first && end[-1] == '\r') splitting.line_feed_pending = true;
  next_byte = next;
  return static_cast<std::size_t>(line - lines.data());
}

std::size_t end_of_file_mark_in(const char* bytes, std::size_t count) {
  const void* mark = std::memchr(bytes, kEndOfFileMark, count);
  return mark != nullptr ? static_cast<std::size_t>(static_cast<const char*>(mark) - bytes) : count;
}

}  // namespace chow
