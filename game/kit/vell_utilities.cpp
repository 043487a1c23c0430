/*
 * Builds the timed routines out of engine awaitables: each suspends, then resumes to run the
 * caller's callback. Callbacks are taken by value, so they live in the routine's frame across the
 * waits. FloatLerp alone is not a coroutine itself; it wraps the one made by FloatLerpLogic in a
 * MyCoroutine.
 */
#include "game/kit/vell_utilities.h"

namespace QuillonUtilities {
namespace {

engine::Routine FloatLerpLogic(float duration, std::function<void(float)> action, bool isScalable) {
    // No division by zero, and no routine that never ends when the clock stands still.
    if (duration <= 0.0f) {
        if (action) action(1.0f);
        co_return;
    }
    const engine::FrameTime& clock = co_await engine::CurrentTime{};
    float t = 0.0f;
    for (;;) {
        t += isScalable ? clock.deltaTime : clock.unscaledDeltaTime;
        if (action) action(t / duration);
        // With a duration of 0.5 and frames of 0.2 s, t runs 0.2, 0.4, 0.6, so the action gets
        // 0.4, 0.8, 1.2 and then the closing 1.
        if (t > duration) {
            // The action just called may have stopped this routine; the closing call is then left
            // out.
            if (co_await engine::StopRequested{}) co_return;
            if (action) action(1.0f);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace

engine::Routine VellUtilities::Delay(float duration, std::function<void()> action, bool isScalable) {
    if (isScalable) {
        co_await engine::Seconds(duration);
    } else {
        co_await engine::RealSeconds(duration);
    }
    if (action) action();
}

engine::Routine VellUtilities::DelayFrame(int frameCount, std::function<void()> action) {
    co_await engine::Frames{frameCount};
    if (action) action();
}

MyCoroutine VellUtilities::FloatLerp(float duration, std::function<void(float)> action, bool isScalable) {
    return MyCoroutine(FloatLerpLogic(duration, std::move(action), isScalable));
}

engine::Routine VellUtilities::While(std::function<bool()> update) {
    if (!update) co_return;
    while (update()) co_await engine::NextFrame();
}

engine::Routine VellUtilities::WaitUntil(std::function<bool()> predicate, std::function<void()> action) {
    if (!predicate) co_return;
    engine::Until holds{std::move(predicate)};  // named: see the note on temporaries in routine.h
    co_await holds;
    if (action) action();
}

}  // namespace QuillonUtilities
