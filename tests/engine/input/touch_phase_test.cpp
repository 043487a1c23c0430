// The touch model turns queued raw events into one phase per frame, losing no press or release.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/input/virtual_screen.h"

namespace {

using engine::InputSystem;
using engine::TouchPhase;

// One row is one Sample call: feed queues events, and the other fields are what GetTouch(0) must
// then report. For a row expecting None, position and delta are not compared, so {} stands there.
struct Frame {
    std::function<void(InputSystem&)> feed;  // events queued before the frame samples
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 delta;
};

// Feeds one InputSystem frame by frame. What a Sample leaves in the queue stays there for the next
// row, which is how a row without events can still expect a new phase.
void Play(const std::string& name, const std::vector<Frame>& frames) {
    InputSystem input;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Rows with nullptr hold an empty std::function, and calling one would throw.
        if (frames[i].feed) frames[i].feed(input);
        input.Sample();
        const engine::Touch t = input.GetTouch(0);
        EXPECT_EQ(t.phase, frames[i].phase) << name << ", frame " << i << ": " << engine::ToString(t.phase);
        // TouchCount must be 0 here, while frames reporting Ended or Canceled still count one
        // touch.
        if (t.phase == TouchPhase::None) {
            EXPECT_EQ(input.TouchCount(), 0) << name << ", frame " << i;
            continue;
        }
        EXPECT_EQ(input.TouchCount(), 1);
        EXPECT_EQ(t.position, frames[i].position) << name << ", frame " << i;
        EXPECT_EQ(t.deltaPosition, frames[i].delta) << name << ", frame " << i;
    }
}

// The coordinates are captured by value because the lambda runs after this call has returned.
auto Down(float x, float y) { return [=](InputSystem& in) { in.PressDown({x, y}); }; }
auto Move(float x, float y) { return [=](InputSystem& in) { in.MoveTo({x, y}); }; }
auto Up(float x, float y) { return [=](InputSystem& in) { in.Release({x, y}); }; }

TEST(TouchPhases, PressHoldMoveRelease) {
    // The delta is measured from the previous sample: 110 - 100 = 10 and 190 - 200 = -10. A move
    // to the same point is therefore Stationary, and a release elsewhere brings its last step
    // along in the Ended frame.
    Play("press, hold, move, release",
         {{nullptr, TouchPhase::None, {}, {}},
          {Down(100, 200), TouchPhase::Began, {100, 200}, {0, 0}},
          {nullptr, TouchPhase::Stationary, {100, 200}, {0, 0}},
          {Move(110, 190), TouchPhase::Moved, {110, 190}, {10, -10}},
          {Move(110, 190), TouchPhase::Stationary, {110, 190}, {0, 0}},
          {Up(120, 180), TouchPhase::Ended, {120, 180}, {10, -10}},
          {nullptr, TouchPhase::None, {}, {}}});
}

TEST(TouchPhases, QueuedEventsAreSpreadOverFramesNotLost) {
    // Began and Ended never share a frame here, so the release stays queued until the second
    // Sample.
    Play("tap within one frame",
         {{[](InputSystem& in) { in.PressDown({5, 5}); in.Release({5, 5}); }, TouchPhase::Began, {5, 5}, {0, 0}},
          {nullptr, TouchPhase::Ended, {5, 5}, {0, 0}},
          {nullptr, TouchPhase::None, {}, {}}});
    // The press was reported a frame earlier, so both moves and the release fit into one Sample.
    // Ended then carries the whole way from {0, 0} to {4, 5}.
    Play("moves in one frame merge, release waits",
         {{Down(0, 0), TouchPhase::Began, {0, 0}, {0, 0}},
          {[](InputSystem& in) { in.MoveTo({1, 1}); in.MoveTo({4, 5}); in.Release({4, 5}); }, TouchPhase::Ended, {4, 5}, {4, 5}}});
    // Four events take four frames. Release without a point ends the touch where it was pressed,
    // and the second press is held back until the first touch has ended.
    Play("two taps in one frame",
         {{[](InputSystem& in) { in.PressDown({1, 1}); in.Release(); in.PressDown({9, 9}); in.Release(); }, TouchPhase::Began, {1, 1}, {0, 0}},
          {nullptr, TouchPhase::Ended, {1, 1}, {0, 0}},
          {nullptr, TouchPhase::Began, {9, 9}, {0, 0}},
          {nullptr, TouchPhase::Ended, {9, 9}, {0, 0}},
          {nullptr, TouchPhase::None, {}, {}}});
}

TEST(TouchPhases, StrayEventsAndCancel) {
    Play("moves and releases without a press mean nothing",
         {{[](InputSystem& in) { in.MoveTo({3, 3}); in.Release({3, 3}); }, TouchPhase::None, {}, {}}});
    // The ignored press leaves no position behind: the release at {2, 2} gives a delta of {1, 1},
    // counted from {1, 1} and not from {50, 50}.
    Play("a second press while down is ignored",
         {{Down(1, 1), TouchPhase::Began, {1, 1}, {0, 0}},
          {Down(50, 50), TouchPhase::Stationary, {1, 1}, {0, 0}},
          {Up(2, 2), TouchPhase::Ended, {2, 2}, {1, 1}}});
    Play("cancel ends the touch where it was",
         {{Down(7, 7), TouchPhase::Began, {7, 7}, {0, 0}},
          {[](InputSystem& in) { in.Cancel(); }, TouchPhase::Canceled, {7, 7}, {0, 0}},
          {nullptr, TouchPhase::None, {}, {}}});
}

TEST(TouchPhases, PositionIsKeptAfterRelease) {
    InputSystem input;
    input.PressDown({30, 40});
    input.Release({35, 45});
    input.Sample();
    input.Sample();
    // The first two samples report Began and Ended; this third one reaches None, and the position
    // must still be that of the release.
    input.Sample();
    EXPECT_EQ(input.Phase(), TouchPhase::None);
    EXPECT_EQ(input.Position(), glm::vec2(35, 45));
    EXPECT_FALSE(input.IsTouching());
}

TEST(VirtualScreen, LetterboxKeepsNineBySixteen) {
    struct Case {
        int w, h;
        engine::PixelRect content;
    };
    // The content is the largest 9:16 rectangle, centred. For 1920x1080 the width is 1080 * 9 / 16
    // = 607.5, rounded to 608, and the left bar is (1920 - 608) / 2 = 656. A window without width
    // gives an empty rectangle.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},       // exact
        {1080, 960, {270, 0, 540, 960}},    // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},    // tall: bars top and bottom
        {1920, 1080, {656, 0, 608, 1080}},  // landscape monitor
        {0, 500, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::LetterboxRect(c.w, c.h), c.content) << c.w << "x" << c.h;
}

TEST(VirtualScreen, WindowPointsMapToBottomLeftOrigin) {
    const engine::PixelRect content{270, 0, 540, 960};  // a 1080x960 window
    struct Case {
        glm::vec2 window, virt;
    };
    // The scale is 1080 / 540 = 2 and y is flipped: window y 480 becomes 1920 - 480 * 2 = 960.
    // Points on a bar are not clamped, so x 0 gives (0 - 270) * 2 = -540.
    const Case cases[] = {
        {{270, 0}, {0, 1920}},      // top-left of the content
        {{810, 960}, {1080, 0}},    // bottom-right
        {{540, 480}, {540, 960}},   // centre
        {{0, 480}, {-540, 960}},    // on the left bar: outside the screen
    };
    for (const Case& c : cases) {
        const glm::vec2 v = engine::WindowToVirtual(c.window, content);
        EXPECT_NEAR(v.x, c.virt.x, 1e-3f);
        EXPECT_NEAR(v.y, c.virt.y, 1e-3f);
    }
    EXPECT_EQ(engine::ClampToVirtualScreen({-540, 2000}), glm::vec2(0, 1920));
}

}  // namespace
