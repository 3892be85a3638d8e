// The terminal keyboard and the terminal guard on a pseudo-terminal, the
// way they meet a real one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <exception>
#include <string>

#include "terminal/keyboard.h"
#include "terminal/terminal_guard.h"
#include "terminal/terminal_keyboard.h"
#include "support/pty.h"

namespace chow {
namespace {

using testing::Pty;

// Polls read_key and waits for input between empty reads, giving up after 100 tries. On failure
// "(none)" shows as a readable mismatch rather than a hang.
std::string next_key(TerminalKeyboard& keyboard) {
  for (int tries = 0; tries < 100; ++tries) {
    std::string key = keyboard.read_key();
    if (!key.empty()) return key;
    keyboard.wait_for_input();
  }
  return "(none)";
}

// Building a keyboard on the slave sets raw modes: no echo, no line editing, and no CR translation
// or flow control. ISIG stays on so interrupt keys still raise signals, and the suspend character
// is disabled. Destroying the keyboard restores the flags.
TEST(TerminalKeyboard, RawModeKeepsInterruptsAndIsUndoneAtTheEnd) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  const termios before = pty.modes();
  {
    TerminalKeyboard keyboard(pty.slave);
    const termios raw = pty.modes();
    EXPECT_EQ(raw.c_lflag & (ECHO | ICANON), 0u);
    EXPECT_NE(raw.c_lflag & ISIG, 0u);
    EXPECT_EQ(raw.c_iflag & (ICRNL | IXON), 0u);
    EXPECT_EQ(raw.c_cc[VSUSP], _POSIX_VDISABLE);
  }
  const termios after = pty.modes();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

TEST(TerminalKeyboard, ReadsDecodedKeysWithoutWaitingAndEscAfterAPause) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  TerminalKeyboard keyboard(pty.slave);
  int idle_calls = 0;
  keyboard.set_idle_action([&idle_calls] { ++idle_calls; });
  // With nothing typed, read_key returns "" at once and runs the idle action once.
  EXPECT_EQ(keyboard.read_key(), "");
  EXPECT_EQ(idle_calls, 1);

  pty.type("a\r\x1b[A");
  EXPECT_EQ(next_key(keyboard), "a");
  EXPECT_EQ(next_key(keyboard), "\r");
  // An arrow sequence decodes to a NUL followed by its scan code.
  EXPECT_EQ(next_key(keyboard), std::string({'\0', scan::kUp}));
  pty.type("\x1b");
  // A lone ESC is returned as a key once no more bytes follow; next_key's wait supplies the pause.
  EXPECT_EQ(next_key(keyboard), "\x1b");
}

TEST(TerminalKeyboard, DiscardDropsWhatWasTypedAhead) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  TerminalKeyboard keyboard(pty.slave);
  // Waiting first makes sure all three bytes have arrived. Discarding then drops "bc", which were
  // already typed but not read.
  pty.type("abc");
  keyboard.wait_for_input();
  EXPECT_EQ(keyboard.read_key(), "a");
  keyboard.discard_waiting_keys();
  EXPECT_EQ(keyboard.read_key(), "");
}

TEST(TerminalKeyboard, AHungUpTerminalEndsEveryWait) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  TerminalKeyboard keyboard(pty.slave);
  ::close(pty.master);
  pty.master = -1;
  keyboard.wait_for_input();
  EXPECT_EQ(keyboard.read_key(), "\r");
  EXPECT_EQ(keyboard.read_key(), "\r");
}

TEST(TerminalGuard, RestoresTheModesWhenItGoes) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  const termios before = pty.modes();
  {
    // Modes changed after the guard is made are undone when it goes. It also writes an SGR reset
    // and shows the cursor.
    TerminalGuard guard(pty.slave, pty.slave);
    const termios raw = raw_modes(before);
    ::tcsetattr(pty.slave, TCSANOW, &raw);
  }
  EXPECT_EQ(pty.modes().c_lflag, before.c_lflag);
  const std::string output = pty.output();
  EXPECT_NE(output.find("\x1b[0m"), std::string::npos);
  EXPECT_NE(output.find("\x1b[?25h"), std::string::npos);
}

TEST(TerminalGuard, ASignalRestoresTheTerminalAndStillEndsTheProcess) {
  // Each signal runs in a forked child, so the signal's default action ends only the child, not
  // the test.
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    const termios before = pty.modes();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(signal_number, SIG_DFL);
      TerminalGuard guard(pty.slave, pty.slave);
      TerminalKeyboard keyboard(pty.slave);
      const char hidden[] = "\x1b[?25l";
      // Exit code 3 marks a failed write, distinct from death by signal.
      if (::write(pty.slave, hidden, sizeof hidden - 1) < 0) ::_exit(3);
      ::raise(signal_number);
      ::_exit(2);  // not reached: the signal's default action ends the process
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << signal_number;
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_EQ(pty.modes().c_lflag, before.c_lflag) << signal_number;
    const std::string output = pty.output();
    // sizeof counts the array's terminating NUL, so subtracting 3 drops the NUL, CR and LF. The
    // rest must follow the hide-cursor sequence directly.
    const std::string reset(kTerminalEmergencyReset, sizeof kTerminalEmergencyReset - 3);  // less its CR LF
    EXPECT_NE(output.find("\x1b[?25l" + reset), std::string::npos) << signal_number;
  }
}

// std::terminate aborts, and the child must die by SIGABRT with its modes restored and the cursor
// shown first.
TEST(TerminalGuard, AnUncaughtExceptionRestoresTheTerminalBeforeTheAbort) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  const termios before = pty.modes();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TerminalGuard guard(pty.slave, pty.slave);
    TerminalKeyboard keyboard(pty.slave);
    std::terminate();
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  EXPECT_EQ(pty.modes().c_lflag, before.c_lflag);
  EXPECT_NE(pty.output().find("\x1b[?25h"), std::string::npos);
}

}  // namespace
}  // namespace chow
