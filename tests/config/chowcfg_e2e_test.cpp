// The built chowcfg binary, run as a user runs it: in a terminal (inside a
// private tmux server) and in batch use with piped standard input and output.

#include <gtest/gtest.h>

#include <string>

#include "support/fake_machine.h"
#include "support/process.h"
#include "support/tmux.h"

namespace chow {
namespace {

using testing::contains;
using testing::read_bytes;
using testing::run_process;
using testing::TempDir;
using testing::TmuxTerminal;

const std::string kChowcfg = std::string(CHOW_BINARY_DIR) + "/apps/chowcfg";

TEST(ChowcfgInATerminal, DrawsTheScreenTakesAKeyWritesTheFileAndRestoresTheTerminal) {
  if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  TmuxTerminal terminal(kChowcfg, dir.path());
  ASSERT_TRUE(terminal.started());

  // Ready once the last text is drawn and the cursor waits between the
  // brackets (tmux counts from 0).
  ASSERT_TRUE(terminal.wait_until([&](const std::string& pane) {
    return contains(pane, "SELECT OPTION") && terminal.cursor() == "21,18";
  })) << terminal.pane() << terminal.cursor();
  const std::string drawn = terminal.pane();
  EXPECT_TRUE(contains(drawn, "                 ┌─────")) << drawn;
  EXPECT_TRUE(contains(drawn, "\n                 │ Recipe Extraction Program Configuration │\n"))
      << drawn;
  EXPECT_TRUE(contains(drawn, "\n          Option [3] - │  Keywords: Cake, Chocolate  │\n")) << drawn;
  EXPECT_TRUE(contains(drawn, "\n                 [ ] <----- SELECT OPTION\n")) << drawn;

  terminal.type("3");
  const auto status = terminal.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << terminal.pane();
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(read_bytes(dir / "CHOW.CFG"), "1\r\n0\r\n1\r\n");
  EXPECT_TRUE(testing::line_mode_with_echo(terminal.modes_after_exit()))
      << terminal.modes_after_exit();
}

TEST(ChowcfgInBatchUse, PipedKeysChooseAndTheScreenIsPrintedAsText) {
  TempDir dir;
  const auto ran = run_process({kChowcfg}, dir.path(), "3");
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
  const auto ran = run_process({kChowcfg}, dir.path());
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(read_bytes(dir / "CHOW.CFG"), "");
}

}  // namespace
}  // namespace chow
