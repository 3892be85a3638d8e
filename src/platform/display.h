#pragma once
// Where the screen model is shown: a terminal, standard output in batch use,
// or nowhere in tests.

#include <string>
#include <vector>

#include "platform/screen.h"

namespace chow {

class Display {
 public:
  virtual ~Display() = default;
  /// The screen changed. A display may show it now or later, at a bounded
  /// rate; this is called on the hot path and must be cheap.
  virtual void update(const TextScreen&) {}
  /// Show the screen now (a terminal before a pause, such as a tone).
  virtual void refresh(const TextScreen&) {}
  /// The program is about to wait for a key or for the prompt's reply.
  virtual void before_input(const TextScreen&) {}
  /// The program ends; the screen is final.
  virtual void at_end(const TextScreen&) {}
};

/// Shows nothing; keeps count of the moments a real display would show the
/// screen, and the screen's text at each, for tests.
class RecordingDisplay : public Display {
 public:
  void before_input(const TextScreen& screen) override;
  void at_end(const TextScreen& screen) override;
  /// Each snapshot holds the 25 rows as code page 437 bytes, trailing blanks kept.
  std::vector<std::vector<std::string>> snapshots_before_input;
  int ends = 0;
};

}  // namespace chow
