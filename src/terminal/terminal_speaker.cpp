/*
 * Rings the bell for the first tone, and for any tone starting more than 100 ms after the last one
 * ended, then sleeps for the tone's length.
 */
#include "terminal/terminal_speaker.h"

namespace chow {

void TerminalSpeaker::play_tone(int, float duration_ticks) {
  if (!played_before_ || clock_() - previous_end_ > kNewSoundGap) bell_();
  played_before_ = true;
  if (duration_ticks > 0) {
    // A length of 9.1 ticks becomes 0.5 seconds.
    const std::chrono::duration<double> seconds(static_cast<double>(duration_ticks) * kSecondsPerTick);
    sleep_(std::chrono::duration_cast<std::chrono::nanoseconds>(seconds));
  }
  previous_end_ = clock_();
}

}  // namespace chow
