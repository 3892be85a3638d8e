#pragma once
// The PC speaker: tones one after another, durations in clock ticks.


namespace chow {

/// A clock tick of the PC timer, in seconds.
constexpr double kSecondsPerTick = 1.0 / 18.2;

class Speaker {
 public:
  virtual ~Speaker() = default;
  /// Plays a tone of `frequency` hertz for `duration_ticks` clock ticks (may
  /// be a fraction); returns when it has ended.
  virtual void play_tone(int frequency, float duration_ticks) = 0;
};

/// No sound and no delay: for runs without a terminal.
class SilentSpeaker : public Speaker {
 public:
  void play_tone(int, float) override {}
};

}  // namespace chow
