#pragma once
// Pure rules of DOS text files, over bytes: which byte ends a line, and where
// appending begins.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

namespace chow {

/// DOS end-of-file mark: a file being read ends where it stands.
inline constexpr char kEndOfFileMark = 26;
/// An appended file is searched for the mark only this far back from its end.
inline constexpr std::size_t kEndOfFileMarkReach = 128;

enum class LineEnd { kUndecided, kCarriageReturn, kLineFeed };

/// Decides a file's line end from the bytes ahead of its start: a carriage
/// return that comes before any end-of-file mark makes it a DOS file
/// (kCarriageReturn); a mark that comes first means the file holds no
/// carriage return (kLineFeed). Neither in `bytes`: kUndecided, look further;
/// at the end of the file that also means kLineFeed.
LineEnd scan_for_line_end(std::string_view bytes);

/// Where writing resumes in a file of these bytes opened for appending: at the
/// first end-of-file mark within its last 128 bytes, else at its end. Only
/// the tail matters, so callers may pass just the last 128 bytes.
std::size_t append_position(std::string_view bytes);

/// Lines gathered as a DOS text file holds them, each followed by CR LF, to
/// be written in one piece. The storage is kept when emptied, so gathering
/// costs no allocation once the longest piece has been seen.
class DosLines {
 public:
  void append(std::string_view line) {
    const std::size_t needed = used_ + line.size() + 2;
    if (needed > bytes_.size()) bytes_.resize(std::max(needed, 2 * bytes_.size()));
    char* at = bytes_.data() + used_;
    if (!line.empty()) std::memcpy(at, line.data(), line.size());
    at[line.size()] = '\r';
    at[line.size() + 1] = '\n';
    used_ = needed;
  }
  std::size_t size() const { return used_; }
  /// Drops everything from `size` on.
  void cut(std::size_t size) { used_ = std::min(size, used_); }
  void clear() { used_ = 0; }
  std::string_view bytes() const { return {bytes_.data(), used_}; }

 private:
  std::vector<char> bytes_;
  std::size_t used_ = 0;
};

}  // namespace chow
