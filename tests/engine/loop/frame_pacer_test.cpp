// The window loop's pacing on a clock of the test's own: the loop sleeps until each frame is due
// (it never polls the clock in a busy loop), keeps the beat, and a late frame does not make the
// frames after it hurry.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/loop/frame_pacer.h"

namespace {

using engine::FramePacer;
using namespace std::chrono_literals;

struct FakeTime {
    FramePacer::Clock::time_point now{};
    std::vector<FramePacer::Clock::time_point> sleeps;  // each sleep's end
    FramePacer::Timing Timing() {
        return {[this] { return now; }, [this](FramePacer::Clock::time_point until) {
                    sleeps.push_back(until);
                    if (until > now) now = until;
                }};
    }
};

TEST(FramePacer, SleepsUntilEachFrameIsDueAndALateFrameDoesNotMakeTheNextOnesHurry) {
    FakeTime t;
    FramePacer pacer(0.010, t.Timing());  // a 10 ms period keeps the figures round
    // Three quick frames (2 ms of work each): one sleep each, to the beat of 10, 20, 30 ms.
    for (int i = 0; i < 3; ++i) {
        t.now += 2ms;
        pacer.WaitForNextFrame();
    }
    ASSERT_EQ(t.sleeps.size(), 3u);
    EXPECT_EQ(t.sleeps[0].time_since_epoch(), 10ms);
    EXPECT_EQ(t.sleeps[2].time_since_epoch(), 30ms);

    // A frame of 25 ms ends at 55 ms, past its 40 ms: no sleep, the next frame starts at once and
    // the beat goes on from there (65 ms), not from 40 (which would run frames back to back).
    t.now += 25ms;
    pacer.WaitForNextFrame();
    EXPECT_EQ(t.sleeps.size(), 3u);
    t.now += 2ms;
    pacer.WaitForNextFrame();
    ASSERT_EQ(t.sleeps.size(), 4u);
    EXPECT_EQ(t.sleeps[3].time_since_epoch(), 65ms);

    // Back from a minimised window at 500 ms: the next frame is a period later.
    t.now = FramePacer::Clock::time_point(500ms);
    pacer.Restart();
    EXPECT_EQ(pacer.NextFrame().time_since_epoch(), 510ms);
}

}  // namespace
