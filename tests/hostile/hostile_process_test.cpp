// The built chow43 where the process itself matters: a file size limit, a
// Ctrl-C in a real terminal, a terminal smaller than the screen, a screen
// piped into a reader that quits early.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/fake_machine.h"
#include "support/process.h"
#include "support/pty.h"
#include "support/tmux.h"

namespace chow {
namespace {

using testing::contains;
using testing::crlf;
using testing::ProcessResult;
using testing::Pty;
using testing::run_process;
using testing::start_process;
using testing::StartedProcess;
using testing::TempDir;
using testing::TmuxTerminal;

const std::string kChow43 = std::string(CHOW_BINARY_DIR) + "/apps/chow43";

std::string mrs_recipes(int count) {
  std::string recipes;
  for (int i = 0; i < count; ++i) {
    recipes += crlf({"MRS: MASTER RECIPE SYSTEM", "Soup number " + std::to_string(i),
                     "  1 cup  water, boiled until it is as hot as it will get", "", "--- "});
  }
  return recipes;
}

// The size limit is in blocks of 512 bytes (the shell is sh): 64 KB, far
// less than the 600 KB of recipes the splitter writes.
struct SizeLimitCase {
  const char* name;
  const char* signal_setting;
};
void PrintTo(const SizeLimitCase& c, std::ostream* out) { *out << c.name; }

class FileSizeLimit : public ::testing::TestWithParam<SizeLimitCase> {};

TEST_P(FileSizeLimit, ReachedWhileWritingGivesDiskFull) {
  TempDir folder;
  testing::write_bytes(folder / "INPUT.TXT", mrs_recipes(6000));
  testing::write_bytes(folder / "CHOW.CFG", "");
  const std::string script = std::string(GetParam().signal_setting) + " ulimit -f 128; exec \"$0\"";
  ProcessResult result = run_process({"sh", "-c", script, kChow43}, folder.path(), "INPUT.TXT\n");
  EXPECT_EQ(result.status, 255) << result.output;
  EXPECT_TRUE(contains(result.output, "Disk full in module CHOW43 at address ")) << result.output;
  EXPECT_TRUE(contains(result.output, "Hit any key to return to system"));
  EXPECT_LE(std::filesystem::file_size(folder / "MRS-MAST"), 128u * 512u);
}

INSTANTIATE_TEST_SUITE_P(Hostile, FileSizeLimit,
                         ::testing::Values(SizeLimitCase{"SignalIgnoredByTheParent", "trap '' XFSZ;"},
                                           // The program must not rely on its parent for it.
                                           SizeLimitCase{"SignalAtItsDefault", "trap - XFSZ;"}),
                         [](const auto& info) { return std::string(info.param.name); });

class HostileTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
    testing::write_bytes(folder.path() / "INPUT.TXT",
                         crlf({"chatter", "---Start", "Cake", "1 egg", "", "---End", "more chatter"}));
    testing::write_bytes(folder.path() / "CHOW.CFG", "");
  }
  TempDir folder;
};

// Ctrl-C at either wait of the first phase ends the program by its signal
// and gives the shell back its terminal: line editing, echo, the cursor.
TEST_F(HostileTerminal, CtrlCDuringTheFirstPhaseRestoresTheTerminal) {
  for (bool at_the_board : {false, true}) {
    SCOPED_TRACE(at_the_board ? "at the board's key wait" : "at the prompt");
    TmuxTerminal terminal(kChow43, folder.path());
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.wait_for_text("What is the name of the Input File?"));
    if (at_the_board) {
      terminal.type("INPUT.TXT");
      terminal.press("Enter");
      ASSERT_TRUE(terminal.wait_for_text("Press ANY key to begin conversion to Larderly"));
    }
    terminal.press("C-c");
    auto status = terminal.wait_for_exit();
    ASSERT_TRUE(status.has_value()) << terminal.pane();
    EXPECT_EQ(*status, 128 + 2);
    EXPECT_TRUE(testing::line_mode_with_echo(terminal.modes_after_exit())) << terminal.modes_after_exit();
    EXPECT_TRUE(terminal.cursor_shown());
  }
}

std::vector<std::string> pane_rows(const std::string& pane) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = pane.find('\n', start)) != std::string::npos; start = end + 1) {
    rows.push_back(pane.substr(start, end - start));
  }
  return rows;
}

// A 60x20 window shows the top left of the 80x25 screen, cut off at its
// edges, and the program works on; nothing wraps or scrolls into view.
TEST_F(HostileTerminal, SmallerThanTheScreenShowsItClipped) {
  TmuxTerminal terminal(kChow43, folder.path());
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.wait_for_text("What is the name of the Input File?"));
  terminal.resize(60, 20);
  terminal.type("INPUT.TXT");
  terminal.press("Enter");
  ASSERT_TRUE(terminal.wait_for_text("E.O.F. at Line  7")) << terminal.pane();
  const std::vector<std::string> rows = pane_rows(terminal.pane());
  ASSERT_EQ(rows.size(), 20u) << terminal.pane();
  EXPECT_EQ(rows[1].substr(0, 43), std::string(24, ' ') + "  E.O.F. at Line  7") << terminal.pane();
  // Row 23's line lies below the window: it must not be drawn anywhere.
  EXPECT_FALSE(contains(terminal.pane(), "Press ANY key")) << terminal.pane();
  terminal.press("Space");
  ASSERT_TRUE(terminal.wait_for_text("OTHER recipes converted")) << terminal.pane();
  terminal.press("Space");
  auto status = terminal.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << terminal.pane();
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(testing::read_bytes(folder.path() / "OT2LDOUT").substr(0, 52),
            "-Begin Recipe Export- Larderly version 0.96 Beta A\r\n");
}

/// Waits until something can be read from `fd` and reads it; empty when
/// nothing comes within half a minute or the writer closes it first.
std::string first_output(int fd) {
  pollfd ready{fd, POLLIN, 0};
  if (::poll(&ready, 1, 30000) <= 0) return {};
  char bytes[10];  // as much as `head -c 10` takes
  const ssize_t count = ::read(fd, bytes, sizeof bytes);
  return count > 0 ? std::string(bytes, static_cast<std::size_t>(count)) : std::string();
}

/// Presses the space bar now and then, for every key wait of the program,
/// until it ends; its wait status, or nothing when it had to be killed.
std::optional<int> wait_pressing_keys(const Pty& pty, pid_t child) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    int wait_status = 0;
    if (::waitpid(child, &wait_status, WNOHANG) == child) return wait_status;
    pty.type(" ");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return std::nullopt;
}

// `chow43 | head -c 10` with the keys from a terminal: once the reader has
// gone, every screen written fails. The program must run on to its normal end
// and give the terminal back as it found it, not die by SIGPIPE and leave it
// without echo and line editing.
TEST(BrokenScreenPipe, TheRunGoesOnAndTheTerminalIsGivenBackAsItWas) {
  TempDir folder;
  testing::write_bytes(folder / "INPUT.TXT",
                       crlf({"chatter", "---Start", "Cake", "1 egg", "", "---End", "more chatter"}));
  testing::write_bytes(folder / "CHOW.CFG", "");
  Pty pty;
  ASSERT_TRUE(pty.ok());
  const termios before = pty.modes();

  const StartedProcess child = start_process({kChow43}, folder.path(), pty.slave);
  EXPECT_FALSE(first_output(child.output).empty()) << "no screen at the prompt";
  ::close(child.output);
  pty.type("INPUT.TXT\r");
  const std::optional<int> wait_status = wait_pressing_keys(pty, child.id);

  ASSERT_TRUE(wait_status.has_value()) << "chow43 hung";
  const bool by_signal = WIFSIGNALED(*wait_status);
  EXPECT_FALSE(by_signal) << "ended by signal " << WTERMSIG(*wait_status);
  if (!by_signal) {
    EXPECT_EQ(WEXITSTATUS(*wait_status), 0);
  }
  EXPECT_TRUE(testing::same_modes(pty.modes(), before));
  EXPECT_TRUE(std::filesystem::exists(folder / "OT2LDOUT")) << "the run stopped before its end";
}

}  // namespace
}  // namespace chow
