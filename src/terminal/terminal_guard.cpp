#include "terminal/terminal_guard.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace chow {

namespace {

// After a normal end the display has already placed the cursor; only the
// modes are put back.
constexpr char kPlainReset[] = "\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h";

constexpr int kGuardedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kSignalCount = sizeof kGuardedSignals / sizeof kGuardedSignals[0];

// Signal handlers can reach only plain globals.
struct Saved {
  std::atomic<bool> active{false};
  int input_fd = -1;
  bool have_modes = false;
  termios modes{};
  int output_fd = -1;
  struct sigaction previous_actions[kSignalCount];
  std::terminate_handler previous_terminate = nullptr;
  bool exit_hook_registered = false;
};
Saved saved;

void write_quietly(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(fd, bytes, length);
    if (written <= 0) return;  // too late to do anything about it
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

// Async-signal-safe: tcsetattr and write only.
void restore_now(const char* reset, std::size_t length) {
  if (!saved.active.exchange(false)) return;
  if (saved.have_modes) ::tcsetattr(saved.input_fd, TCSANOW, &saved.modes);
  if (saved.output_fd >= 0) write_quietly(saved.output_fd, reset, length);
}

void restore_in_emergency() { restore_now(kTerminalEmergencyReset, sizeof kTerminalEmergencyReset - 1); }

void on_signal(int signal_number) {
  const int saved_errno = errno;
  restore_in_emergency();
  // The handler was installed with SA_RESETHAND: the default action is back,
  // and the raised signal is delivered as soon as this handler returns.
  ::raise(signal_number);
  errno = saved_errno;
}

void on_exit_call() { restore_in_emergency(); }

void on_terminate() {
  restore_in_emergency();
  if (saved.previous_terminate != nullptr) saved.previous_terminate();
  std::abort();
}

void install_signal_handlers() {
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  for (int signal_number : kGuardedSignals) sigaddset(&action.sa_mask, signal_number);
  action.sa_flags = SA_RESETHAND;
  for (int i = 0; i < kSignalCount; ++i) {
    ::sigaction(kGuardedSignals[i], nullptr, &saved.previous_actions[i]);
    // A signal the shell told us to ignore (a background job's SIGINT)
    // stays ignored.
    if (saved.previous_actions[i].sa_handler == SIG_IGN) continue;
    ::sigaction(kGuardedSignals[i], &action, nullptr);
  }
}

void uninstall_signal_handlers() {
  for (int i = 0; i < kSignalCount; ++i) ::sigaction(kGuardedSignals[i], &saved.previous_actions[i], nullptr);
}

}  // namespace

TerminalGuard::TerminalGuard(int input_fd, int output_fd) {
  saved.input_fd = input_fd;
  saved.have_modes = input_fd >= 0 && ::tcgetattr(input_fd, &saved.modes) == 0;
  saved.output_fd = output_fd;
  saved.active = true;
  install_signal_handlers();
  saved.previous_terminate = std::set_terminate(on_terminate);
  if (!saved.exit_hook_registered) saved.exit_hook_registered = std::atexit(on_exit_call) == 0;
}

TerminalGuard::~TerminalGuard() {
  restore_now(kPlainReset, sizeof kPlainReset - 1);
  uninstall_signal_handlers();
  std::set_terminate(saved.previous_terminate);
}

}  // namespace chow
