/*
 * Applies the DOS text rules to plain byte ranges with memchr and find.
 */
#include "text/dos_text.h"

#include <cstring>

namespace chow {

LineEnd scan_for_line_end(std::string_view bytes) {
  if (bytes.empty()) return LineEnd::kUndecided;
  const void* carriage_return = std::memchr(bytes.data(), '\r', bytes.size());
  std::size_t before = carriage_return
                           ? static_cast<std::size_t>(static_cast<const char*>(carriage_return) -
                                                      bytes.data())
                           : bytes.size();
  // The mark counts only before the first carriage return. Bytes "ab", mark, CR give kLineFeed;
  // "ab", CR, mark give kCarriageReturn.
  if (std::memchr(bytes.data(), kEndOfFileMark, before)) return LineEnd::kLineFeed;
  return carriage_return ? LineEnd::kCarriageReturn : LineEnd::kUndecided;
}

std::size_t append_position(std::string_view bytes) {
  // For 200 bytes the search starts at 72, so a mark at 10 is ignored and 200 is returned.
  std::size_t tail_start = bytes.size() > kEndOfFileMarkReach ? bytes.size() - kEndOfFileMarkReach : 0;
  std::size_t mark = bytes.find(kEndOfFileMark, tail_start);
  return mark == std::string_view::npos ? bytes.size() : mark;
}

}  // namespace chow
