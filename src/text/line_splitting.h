#pragma once
// Splitting bytes in memory into lines, as a DOS text file's reader needs
// it: the pure part of reading, apart from where the bytes come from.

#include <cstddef>
#include <string_view>
#include <vector>

namespace chow {

/// Bytes looked at together for line ends: the bytes split must be followed
/// by this many readable bytes, so that a block's load never reads past them.
inline constexpr std::size_t kSplitBlockSize = 64;

/// Which bytes end a line, and what the bytes split last left open.
struct LineSplitting {
  /// The byte that ends a line, and the other one that does too (the same
  /// byte again where only one does). Where both do, a line feed right
  /// behind a carriage return belongs to it.
  char line_end = '\r';
  char other_line_end = '\r';
  /// A carriage return ended the bytes split last: a line feed coming next
  /// belongs to it.
  bool line_feed_pending = false;
};

/// Splits the complete lines from `next` up to `end` into the start of
/// `lines`, which grows as it must, and returns how many there are; `next`
/// is left at the first byte of the incomplete line behind them. The byte
/// at `end` must not be a line feed.
std::size_t split_lines(LineSplitting& splitting, const char*& next, const char* end,
                        std::vector<std::string_view>& lines);

/// Where the first end-of-file mark stands among `count` bytes: its offset,
/// or `count` where there is none.
std::size_t end_of_file_mark_in(const char* bytes, std::size_t count);

}  // namespace chow
