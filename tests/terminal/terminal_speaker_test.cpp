/*
 * Tests TerminalSpeaker with an injected bell, clock and sleep. SpeakerRig's sleep also advances
 * its clock, so time spent sleeping counts as time passed. A close run of tones rings the bell
 * once but still sleeps for about their total length. A tone after a long enough gap rings again.
 */
#include "terminal/terminal_speaker.h"

#include <gtest/gtest.h>

namespace chow {
namespace {

using namespace std::chrono_literals;

struct SpeakerRig {
  std::chrono::steady_clock::time_point time = std::chrono::steady_clock::time_point{} + 100s;
  int bells = 0;
  std::chrono::nanoseconds slept{0};
  TerminalSpeaker speaker{[this] { ++bells; }, [this] { return time; },
                          [this](std::chrono::nanoseconds pause) {
                            slept += pause;
                            time += pause;
                          }};
};

TEST(TerminalSpeaker, ASweepRingsOnceAndLastsItsRealTime) {
  SpeakerRig rig;
  for (int frequency = 2000; frequency >= 1000; frequency -= 10) {
    // 101 tones from 2000 Hz down to 1000 Hz, each lasting 300/frequency.
    rig.speaker.play_tone(frequency, 300.0f / static_cast<float>(frequency));
    rig.time += 50us;  // the program's own work between tones
  }
  EXPECT_EQ(rig.bells, 1);
  // About 21 ticks: 1.15 seconds.
  EXPECT_NEAR(std::chrono::duration<double>(rig.slept).count(), 1.154, 0.005);
}

TEST(TerminalSpeaker, AToneAfterAPauseRingsAgain) {
  SpeakerRig rig;
  // The second one-tick tone comes 90 ms later and does not ring. After a further 150 ms, even a
  // zero-length tone rings but adds no sleep.
  rig.speaker.play_tone(1000, 1.0f);
  rig.time += 90ms;
  rig.speaker.play_tone(1000, 1.0f);
  EXPECT_EQ(rig.bells, 1);
  rig.time += 150ms;
  rig.speaker.play_tone(1000, 0.0f);
  EXPECT_EQ(rig.bells, 2);
  EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(rig.slept), 110ms);  // two ticks
}

}  // namespace
}  // namespace chow
