#pragma once
// A display that records what a real one would show, and when.

#include <string>
#include <vector>

#include "terminal/display.h"

namespace chow {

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
