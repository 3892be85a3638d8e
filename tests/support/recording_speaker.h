#pragma once
// A speaker that records its tones instead of playing them.

#include <vector>

#include "terminal/speaker.h"

namespace chow {

/// Records the tones instead of playing them, for tests.
class RecordingSpeaker : public Speaker {
 public:
  struct Tone {
    int frequency;
    float duration_ticks;
  };
  void play_tone(int frequency, float duration_ticks) override {
    tones.push_back({frequency, duration_ticks});
  }
  std::vector<Tone> tones;
};

}  // namespace chow
