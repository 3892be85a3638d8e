#pragma once
// The PC speaker on a terminal: the bell, and the tone's real duration.

#include <chrono>
#include <functional>

#include "terminal/speaker.h"

namespace chow {

/// A terminal cannot play a frequency; it can ring its bell. Tones that
/// follow each other closely (the alarm's sweep) ring it once, at the start,
/// and every tone takes its real time, so the alarm lasts as long as it did.
class TerminalSpeaker : public Speaker {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Sleeper = std::function<void(std::chrono::nanoseconds)>;
  using Bell = std::function<void()>;

  /// A tone that starts later than this after the previous one ended starts
  /// a new sound, with its own bell.
  static constexpr std::chrono::milliseconds kNewSoundGap{100};

  TerminalSpeaker(Bell bell, Clock clock, Sleeper sleep)
      : bell_(std::move(bell)), clock_(std::move(clock)), sleep_(std::move(sleep)) {}

  void play_tone(int frequency, float duration_ticks) override;

 private:
  Bell bell_;
  Clock clock_;
  Sleeper sleep_;
  bool played_before_ = false;
  std::chrono::steady_clock::time_point previous_end_{};
};

}  // namespace chow
