#include "platform/rewritten_files.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

#include "platform/stop_signals.h"

namespace chow {

namespace {

// More than a run ever writes at once.
constexpr int kSlotCount = 64;

// Signal handlers can reach only plain globals. A slot holds its descriptor
// plus one, so that the zero it starts with means free.
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<int> enlisted_plus_one[kSlotCount];
struct sigaction previous_actions[kStopSignalCount];
std::once_flag handlers_installed;

void on_stop_signal(int signal_number) {
  const int saved_errno = errno;
  cut_rewritten_files();
  // Whatever handled the signal before (the terminal's restoring, or the
  // default end of the program) follows as soon as this handler returns.
  for (int i = 0; i < kStopSignalCount; ++i) {
    if (kStopSignals[i] == signal_number) ::sigaction(signal_number, &previous_actions[i], nullptr);
  }
  ::raise(signal_number);
  errno = saved_errno;
}

}  // namespace

bool enlist_rewritten_file(int descriptor) {
  std::call_once(handlers_installed, [] { install_stop_handler(on_stop_signal, 0, previous_actions); });
  for (std::atomic<int>& slot : enlisted_plus_one) {
    int free = 0;
    if (slot.compare_exchange_strong(free, descriptor + 1)) return true;
  }
  return false;
}

void dismiss_rewritten_file(int descriptor) {
  for (std::atomic<int>& slot : enlisted_plus_one) {
    int mine = descriptor + 1;
    if (slot.compare_exchange_strong(mine, 0)) return;
  }
}

void cut_rewritten_files() {
  for (std::atomic<int>& slot : enlisted_plus_one) {
    const int descriptor = slot.load() - 1;
    if (descriptor < 0) continue;
    // The position follows the writes done so far; a write still under way
    // ends before it is read, and one that starts later only adds new bytes
    // right behind the cut.
    const off_t written = ::lseek(descriptor, 0, SEEK_CUR);
    // Nothing more can be done about a failure here.
    if (written >= 0 && ::ftruncate(descriptor, written) != 0) continue;
  }
}

}  // namespace chow
