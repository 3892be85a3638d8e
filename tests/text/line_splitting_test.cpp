/*
 * Tests split_lines, which cuts lines out of a buffer using a LineSplitting pair and reports where
 * unsplit bytes begin. It also tests end_of_file_mark_in. split_in_pieces feeds the input as a
 * reader would. The unsplit tail of one piece is carried in front of the next, so line ends split
 * across pieces are covered.
 */
#include "text/line_splitting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chow {
namespace {

// The lines split from `bytes` given in pieces, as a reader hands them over,
// and what is left unsplit behind the last piece.
std::vector<std::string> split_in_pieces(const std::vector<std::string>& pieces, LineSplitting splitting,
                                         std::string& unsplit) {
  std::vector<std::string> result;
  std::vector<std::string_view> lines;
  for (const std::string& piece : pieces) {
    // The tail left by the previous piece is put back in front of the new one.
    std::string bytes = unsplit + piece;
    const std::size_t size = bytes.size();
    // split_lines may read up to kSplitBlockSize bytes past the end of the data, so zeros fill
    // that room.
    bytes.append(kSplitBlockSize, '\0');  // the readable room behind the data
    const char* next = bytes.data();
    // next advances past the lines taken, and only the first count entries of lines are valid for
    // this call.
    const std::size_t count = split_lines(splitting, next, bytes.data() + size, lines);
    for (std::size_t i = 0; i < count; ++i) result.emplace_back(lines[i]);
    // Bytes from next to the true end become the tail for the next piece.
    unsplit.assign(next, static_cast<std::size_t>(bytes.data() + size - next));
  }
  return result;
}

TEST(LineSplitting, SplitsAtTheLineEndsInForce) {
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
    LineSplitting splitting;
    std::vector<std::string> lines;
    std::string unsplit;
  };
  // kAny splits at a lone CR, a lone LF, and a CR LF pair taken as one end.
  const LineSplitting kDos{'\r', '\r'}, kUnix{'\n', '\n'}, kAny{'\r', '\n'};
  const std::string kLong(150, 'x');
  const Case cases[] = {
      {"CR LF", {"a\r\nbc\r\n\r\nd"}, kDos, {"a", "bc", ""}, "d"},
      {"a lone LF in a DOS file is text", {"a\nb\r\n"}, kDos, {"a\nb"}, ""},
      {"LF", {"a\nb\n"}, kUnix, {"a", "b"}, ""},
      {"mixed, CR LF one end", {"a\r\nb\rc\nd\r\r\n"}, kAny, {"a", "b", "c", "d", ""}, ""},
      {"the LF of a pair in the next piece", {"a\r", "\nb\r\n"}, kAny, {"a", "b"}, ""},
      {"a CR at a piece's end, then text", {"a\r", "b\n"}, kAny, {"a", "b"}, ""},
      {"lines across blocks", {kLong + "\r\n" + kLong + "\r\n"}, kDos, {kLong, kLong}, ""},
      {"a pair across a block border", {std::string(63, 'x') + "\r\nz\r\n"}, kAny, {std::string(63, 'x'), "z"}, ""},
  };
  for (const Case& c : cases) {
    std::string unsplit;
    EXPECT_EQ(split_in_pieces(c.pieces, c.splitting, unsplit), c.lines) << c.what;
    EXPECT_EQ(unsplit, c.unsplit) << c.what;
  }
}

TEST(LineSplitting, EndOfFileMark) {
  // Returns the index of the first 0x1A within the first n bytes, or n if none. A mark just past
  // the limit, as in the third case, is not found.
  EXPECT_EQ(end_of_file_mark_in("ab\x1a" "c\x1a", 5), 2u);
  EXPECT_EQ(end_of_file_mark_in("abc", 3), 3u);
  EXPECT_EQ(end_of_file_mark_in("ab\x1a", 2), 2u);
}

}  // namespace
}  // namespace chow
