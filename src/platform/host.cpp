#include "platform/host.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/batch_display.h"
#include "platform/batch_keyboard.h"
#include "platform/terminal_display.h"
#include "platform/terminal_guard.h"
#include "platform/terminal_io.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_speaker.h"

namespace chow {

namespace {

constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;

std::chrono::steady_clock::time_point now() { return std::chrono::steady_clock::now(); }

void write_output(std::string_view bytes) { write_all(kOutput, bytes); }

// A screen piped into a reader that quits early (`chow43 | head`) must not end
// the process by SIGPIPE: that death skips the terminal guard and leaves the
// keyboard's terminal raw. Ignored, the write fails with EPIPE instead, and
// the program runs on to its normal end.
void ignore_broken_pipes() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);
}

class Host : public HostPlatform {
 public:
  Host() {
    ignore_broken_pipes();
    const bool keys_from_terminal = ::isatty(kInput) == 1;
    const bool screen_on_terminal = ::isatty(kOutput) == 1;
    if (keys_from_terminal || screen_on_terminal) {
      guard_ = std::make_unique<TerminalGuard>(keys_from_terminal ? kInput : -1,
                                               screen_on_terminal ? kOutput : -1);
    }
    display_ = make_display(screen_on_terminal);
    keyboard_ = make_keyboard(keys_from_terminal);
    speaker_ = make_speaker(screen_on_terminal);
    files_ = make_directory_file_system(".");
  }

  Keyboard& keyboard() override { return *keyboard_; }
  Speaker& speaker() override { return *speaker_; }
  Display& display() override { return *display_; }
  FileSystem& files() override { return *files_; }

 private:
  static std::unique_ptr<Display> make_display(bool on_terminal) {
    if (!on_terminal) return std::make_unique<BatchDisplay>(write_output);
    return std::make_unique<TerminalDisplay>(write_output, now, [] { return terminal_viewport(kOutput); });
  }

  std::unique_ptr<Keyboard> make_keyboard(bool from_terminal) {
    if (!from_terminal) return std::make_unique<BatchKeyboard>(kInput);
    auto keyboard = std::make_unique<TerminalKeyboard>(kInput);
    // A program that polls read_key in a loop of its own still sees its
    // screen shown, at the display's own pace.
    keyboard->set_idle_action([this] { display_->update(screen); });
    return keyboard;
  }

  static std::unique_ptr<Speaker> make_speaker(bool on_terminal) {
    if (!on_terminal) return std::make_unique<SilentSpeaker>();
    auto ring = [] { write_output("\a"); };
    auto pause = [](std::chrono::nanoseconds length) { std::this_thread::sleep_for(length); };
    return std::make_unique<TerminalSpeaker>(ring, now, pause);
  }

  // Declared first so that it is destroyed last, after the keyboard.
  std::unique_ptr<TerminalGuard> guard_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<Keyboard> keyboard_;
  std::unique_ptr<Speaker> speaker_;
  std::unique_ptr<FileSystem> files_;
};

}  // namespace

std::unique_ptr<HostPlatform> open_host_platform() { return std::make_unique<Host>(); }

}  // namespace chow
