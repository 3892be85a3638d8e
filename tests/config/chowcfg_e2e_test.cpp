// The built chowcfg binary, run as a user runs it: in a terminal (inside a
// private tmux server) and in batch use with piped standard input and output.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "support/fake_machine.h"

namespace chow {
namespace {

using testing::read_bytes;
using testing::TempDir;

const std::string kChowcfg = std::string(CHOW_BINARY_DIR) + "/apps/chowcfg";

std::string quoted(const std::string& text) {
  std::string result = "'";
  for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

/// Standard output of a shell command, and its exit status.
struct Ran {
  std::string output;
  int status = -1;
};

Ran run_shell(const std::string& command) {
  Ran ran;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return ran;
  char buffer[4096];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) ran.output.append(buffer, count);
  const int wait_status = ::pclose(pipe);
  ran.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  return ran;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

/// A tmux server of its own, killed when the test ends however it ends.
class PrivateTmux {
 public:
  PrivateTmux()
      : socket_("chowcfg-e2e-" + std::to_string(::getpid()) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())) {}
  ~PrivateTmux() { run_shell(tmux("kill-server") + " 2>/dev/null"); }

  std::string tmux(const std::string& arguments) const {
    return "tmux -f /dev/null -L " + socket_ + " " + arguments;
  }
  std::string screen() const { return run_shell(tmux("capture-pane -p -t chowcfg")).output; }

  /// Polls the pane until `ready` holds; false if it never does within a
  /// generous limit (a slow machine must not fail the test, a hang must).
  bool wait_until(const std::function<bool()>& ready) const {
    for (int attempt = 0; attempt < 300; ++attempt) {
      if (ready()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

 private:
  std::string socket_;
};

TEST(ChowcfgInATerminal, DrawsTheScreenTakesAKeyWritesTheFileAndRestoresTheTerminal) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  PrivateTmux tmux;
  // After the program, the same pane reports its status and the terminal's modes.
  const std::string pane_command =
      quoted(kChowcfg) + "; echo \"status=$?\"; stty -a; echo modes-shown; exec sleep 60";
  ASSERT_EQ(std::system((tmux.tmux("new-session -d -s chowcfg -x 80 -y 25 -c " +
                                   quoted(dir.path().string()) + " " + quoted(pane_command)))
                            .c_str()),
            0);

  // Ready once the last text is drawn and the cursor waits between the
  // brackets (tmux counts from 0).
  const auto cursor = [&] {
    return run_shell(tmux.tmux("display-message -p -t chowcfg '#{cursor_y},#{cursor_x}'")).output;
  };
  ASSERT_TRUE(tmux.wait_until([&] {
    return contains(tmux.screen(), "SELECT OPTION") && cursor() == "21,18\n";
  })) << tmux.screen() << cursor();
  const std::string drawn = tmux.screen();
  EXPECT_TRUE(contains(drawn, "                 ┌─────")) << drawn;
  EXPECT_TRUE(contains(drawn, "\n                 │ Recipe Extraction Program Configuration │\n"))
      << drawn;
  EXPECT_TRUE(contains(drawn, "\n          Option [3] - │  Keywords: Cake, Chocolate  │\n")) << drawn;
  EXPECT_TRUE(contains(drawn, "\n                 [ ] <----- SELECT OPTION\n")) << drawn;

  ASSERT_EQ(std::system(tmux.tmux("send-keys -t chowcfg 3").c_str()), 0);
  ASSERT_TRUE(tmux.wait_until([&] { return contains(tmux.screen(), "modes-shown"); }))
      << tmux.screen();
  EXPECT_EQ(read_bytes(dir / "CHOW.CFG"), "1\r\n0\r\n1\r\n");

  const std::string after = tmux.screen();
  EXPECT_TRUE(contains(after, "status=0\n")) << after;
  EXPECT_TRUE(contains(after, " icanon ")) << after;
  EXPECT_TRUE(contains(after, " echo ")) << after;
  EXPECT_FALSE(contains(after, "-icanon")) << after;
  EXPECT_FALSE(contains(after, " -echo ")) << after;
}

TEST(ChowcfgInBatchUse, PipedKeysChooseAndTheScreenIsPrintedAsText) {
  TempDir dir;
  const Ran ran =
      run_shell("cd " + quoted(dir.path().string()) + " && printf 3 | " + quoted(kChowcfg));
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(read_bytes(dir / "CHOW.CFG"), "1\r\n0\r\n1\r\n");
  EXPECT_TRUE(contains(ran.output, "│ Recipe Extraction Program Configuration │\n")) << ran.output;
  EXPECT_TRUE(contains(ran.output, "          Option [3] - │  Keywords: Cake, Chocolate  │\n"))
      << ran.output;
  EXPECT_TRUE(contains(ran.output, "\n                 [ ] <----- SELECT OPTION\n")) << ran.output;
}

TEST(ChowcfgInBatchUse, InputThatEndsWithoutAKeyLeavesAnEmptyFile) {
  TempDir dir;
  testing::write_bytes(dir / "CHOW.CFG", "0\r\n1\r\n0\r\n");
  const Ran ran =
      run_shell("cd " + quoted(dir.path().string()) + " && " + quoted(kChowcfg) + " </dev/null");
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(read_bytes(dir / "CHOW.CFG"), "");
}

}  // namespace
}  // namespace chow
