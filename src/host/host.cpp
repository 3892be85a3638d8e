#include "host/host.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "terminal/batch_display.h"
#include "terminal/batch_keyboard.h"
#include "terminal/charset.h"
#include "terminal/terminal_display.h"
#include "terminal/terminal_guard.h"
#include "terminal/terminal_io.h"
#include "terminal/terminal_keyboard.h"
#include "terminal/terminal_speaker.h"
#include "terminal/terminal_use.h"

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

std::string_view terminal_type() {
  const char* term = std::getenv("TERM");
  return term != nullptr ? term : "";
}

class Host : public HostPlatform {
 public:
  explicit Host(const std::string& program_name) {
    ignore_broken_pipes();
    const TerminalUse use = terminal_use(::isatty(kInput) == 1, ::isatty(kOutput) == 1, terminal_type());
    if (use.raw_keys || use.draw_screen) {
      guard_ = std::make_unique<TerminalGuard>(use.raw_keys ? kInput : -1, use.draw_screen ? kOutput : -1);
    }
    if (use.draw_screen) watch_window_size();
    display_ = make_display(use.draw_screen, TerminalLook{program_name, glyphs_for_codeset(locale_codeset())});
    keyboard_ = make_keyboard(use.raw_keys);
    speaker_ = make_speaker(use.draw_screen);
    files_ = make_directory_file_system(".");
  }

  Keyboard& keyboard() override { return *keyboard_; }
  Speaker& speaker() override { return *speaker_; }
  Display& display() override { return *display_; }
  FileSystem& files() override { return *files_; }

 private:
  static std::unique_ptr<Display> make_display(bool on_terminal, TerminalLook look) {
    if (!on_terminal) return std::make_unique<BatchDisplay>(write_output, look.glyphs);
    return std::make_unique<TerminalDisplay>(write_output, now, [] { return terminal_viewport(kOutput); },
                                             std::move(look));
  }

  std::unique_ptr<Keyboard> make_keyboard(bool from_terminal) {
    if (!from_terminal) return std::make_unique<BatchKeyboard>(kInput);
    auto keyboard = std::make_unique<TerminalKeyboard>(kInput);
    // A program that polls read_key in a loop of its own still sees its
    // screen shown, at the display's own pace; a resized window at once, as
    // the signal of the resize has ended the wait for a key.
    keyboard->set_idle_action([this] {
      if (window_size_changed()) {
        display_->refresh(screen);
      } else {
        display_->update(screen);
      }
    });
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

std::unique_ptr<HostPlatform> open_host_platform(const std::string& program_name) {
  return std::make_unique<Host>(program_name);
}

}  // namespace chow
