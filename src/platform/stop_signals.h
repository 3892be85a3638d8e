#pragma once
// The signals that stop a program from outside (Ctrl-C, kill, a closed
// terminal, Ctrl-\), for whatever must be put right before it ends.

#include <signal.h>

namespace chow {

inline constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
inline constexpr int kStopSignalCount = sizeof kStopSignals / sizeof kStopSignals[0];

/// Installs `handler` for every stopping signal, with all of them blocked
/// while it runs, keeping each one's action before in `previous`. A signal
/// the shell told us to ignore (a background job's SIGINT) stays ignored.
void install_stop_handler(void (*handler)(int), int flags, struct sigaction (&previous)[kStopSignalCount]);

}  // namespace chow
