/*
 * Installs one handler for all four stop signals, with the four blocked while it runs so that no
 * other stop signal interrupts it.
 */
#include "platform/stop_signals.h"

namespace chow {

void install_stop_handler(void (*handler)(int), int flags, struct sigaction (&previous)[kStopSignalCount]) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int signal_number : kStopSignals) sigaddset(&action.sa_mask, signal_number);
  action.sa_flags = flags;
  for (int i = 0; i < kStopSignalCount; ++i) {
    ::sigaction(kStopSignals[i], nullptr, &previous[i]);
    // The old action is read before anything is set, so an ignored signal is still recorded in
    // previous but keeps being ignored.
    if (previous[i].sa_handler == SIG_IGN) continue;
    ::sigaction(kStopSignals[i], &action, nullptr);
  }
}

}  // namespace chow
