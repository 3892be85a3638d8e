/*
 * Sends bytes through a pipe to a BatchKeyboard and checks the keys it returns: every kind of line
 * end is one Enter, and once the writing end is closed each further read returns Enter.
 */
#include "terminal/batch_keyboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace chow {
namespace {

// Owns both ends of a pipe; close_writing sets the writing end to -1, so the destructor never
// closes it a second time.
struct Pipe {
  int ends[2] = {-1, -1};
  Pipe() { EXPECT_EQ(::pipe(ends), 0); }
  ~Pipe() {
    close_writing();
    ::close(ends[0]);
  }
  void write(const std::string& bytes) { ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  void close_writing() {
    if (ends[1] >= 0) ::close(ends[1]);
    ends[1] = -1;
  }
};

std::vector<std::string> read_keys(BatchKeyboard& keyboard, int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back(keyboard.read_key());
  return keys;
}

TEST(BatchKeyboard, EveryLineEndIsOneEnterAndTheEndOfInputEndsEveryWait) {
  Pipe input;
  BatchKeyboard keyboard(input.ends[0]);
  input.write("ab\r\nc\nd\re\x1b");
  input.close_writing();
  // CR LF counts as one Enter and a lone LF or lone CR as one each; after the Esc, the closed
  // input supplies an Enter for each of the last three reads.
  EXPECT_EQ(read_keys(keyboard, 12),
            (std::vector<std::string>{"a", "b", "\r", "c", "\r", "d", "\r", "e", "\x1b", "\r", "\r", "\r"}));
  keyboard.wait_for_input();  // returns at once
}

TEST(BatchKeyboard, ACarriageReturnAndItsLineFeedMayComeInSeparateReads) {
  Pipe input;
  BatchKeyboard keyboard(input.ends[0]);
  input.write("x\r");
  // The CR is reported at once, and the LF that starts the next write is taken as its pair, not as
  // a second Enter.
  EXPECT_EQ(read_keys(keyboard, 2), (std::vector<std::string>{"x", "\r"}));
  input.write("\ny\n\n");
  EXPECT_EQ(read_keys(keyboard, 3), (std::vector<std::string>{"y", "\r", "\r"}));
}

TEST(BatchKeyboard, DiscardingKeepsTheScriptsAnswers) {
  Pipe input;
  BatchKeyboard keyboard(input.ends[0]);
  input.write("1\n2\n");
  EXPECT_EQ(keyboard.read_key(), "1");
  keyboard.discard_waiting_keys();
  EXPECT_EQ(read_keys(keyboard, 3), (std::vector<std::string>{"\r", "2", "\r"}));
}

}  // namespace
}  // namespace chow
