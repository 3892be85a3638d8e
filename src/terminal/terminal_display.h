#pragma once
// The screen model shown on a terminal, at a bounded frame rate.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "terminal/display.h"
#include "terminal/presenter.h"

namespace chow {

/// What the pictures on one terminal are drawn with.
struct TerminalLook {
  /// Named in the notice of a window smaller than the screen.
  std::string program_name = "this program";
  /// The terminal's character set.
  GlyphSet glyphs = GlyphSet::utf8();
};

class TerminalDisplay : public Display {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Writer = std::function<void(std::string_view)>;
  using WindowSize = std::function<Viewport()>;

  /// update() is called once per input line on the hot path: even the clock
  /// is read only every so many calls.
  static constexpr int kUpdatesPerClockCheck = 256;
  /// About 30 pictures a second at most from update().
  static constexpr std::chrono::milliseconds kFrameInterval{33};

  /// `write` gets each picture as one piece; `window_size` is asked at each
  /// picture, so a resized window is redrawn whole. A window smaller than
  /// the screen shows size_notice on its last row.
  TerminalDisplay(Writer write, Clock clock, WindowSize window_size, TerminalLook look = {});

  void update(const TextScreen& screen) override;
  void refresh(const TextScreen& screen) override { present(screen); }
  void before_input(const TextScreen& screen) override { present(screen); }
  /// Shows the last picture and hands the terminal back: default colours,
  /// the cursor as the user had it, below the last row in use so the
  /// shell's prompt leaves the picture standing.
  void at_end(const TextScreen& screen) override;

 private:
  void present(const TextScreen& screen);

  Writer write_;
  Clock clock_;
  WindowSize window_size_;
  TerminalLook look_;
  Frame shown_ = unknown_frame();
  Viewport viewport_;
  std::uint64_t shown_version_ = 0;
  bool started_ = false;
  bool ended_ = false;
  std::chrono::steady_clock::time_point last_present_{};
  int updates_since_clock_check_ = 0;
};

/// What a window smaller than the screen shows on its last row, so that its
/// user knows why the picture is cut off: "chow43 needs an 80x25 terminal;
/// this one is 70x20". Empty when the screen fits.
std::string size_notice(std::string_view program_name, Viewport window);

/// The last row (1-25) that shows anything: a character other than a blank,
/// a background other than black, or the cursor.
int last_row_in_use(const TextScreen& screen);

}  // namespace chow
