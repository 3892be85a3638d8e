#include "text/dos_text.h"

#include <gtest/gtest.h>

#include <string>


namespace chow {
namespace {

TEST(ScanForLineEnd, DecidesAtTheFirstCarriageReturnOrEndOfFileMark) {
  struct Case {
    std::string bytes;
    LineEnd expected;
  };
  const Case cases[] = {
      {"A\r\nB\r\n", LineEnd::kCarriageReturn},
      {"\r", LineEnd::kCarriageReturn},
      {"A\nB\nC\r", LineEnd::kCarriageReturn},  // a late carriage return still decides
      {"A\nB\x1a\r\n", LineEnd::kLineFeed},     // nothing behind the mark counts
      {"\x1a", LineEnd::kLineFeed},
      {"A\nB\n", LineEnd::kUndecided},
      {"", LineEnd::kUndecided},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scan_for_line_end(c.bytes), c.expected) << testing::PrintToString(c.bytes);
  }
}

TEST(AppendPosition, FirstMarkWithinTheLast128BytesElseTheEnd) {
  const std::string filler_100(100, 'x');
  const std::string filler_127(127, 'x');
  struct Case {
    std::string bytes;
    std::size_t expected;
  };
  const Case cases[] = {
      {"", 0},
      {"OLD\r\n", 5},
      {"OLD\r\n\x1a", 5},
      {"OLD\r\n\x1aJUNK\x1a", 5},                       // the first of two marks
      {"\x1a" + filler_127, 0},                         // exactly 128 bytes back: within reach
      {"\x1a" + filler_127 + "y", 129},                 // 129 bytes back: out of reach
      {"A\x1a" + filler_127 + "B\x1a" + filler_100, 130},  // an early mark is passed over
  };
  for (const Case& c : cases) {
    EXPECT_EQ(append_position(c.bytes), c.expected) << testing::PrintToString(c.bytes);
  }
}

}  // namespace
}  // namespace chow
