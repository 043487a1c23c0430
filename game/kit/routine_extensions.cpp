/*
 * Builds three timing coroutines and starts them on the caller's component. Each measures against
 * the engine's clock rather than counting frames.
 */
#include "game/kit/routine_extensions.h"

#include "engine/core/routine.h"

namespace VedazEvarav {
namespace {

// The callbacks are taken by value so that they live in the coroutine, which outlasts the call
// that started it.
engine::Routine AfterSeconds(float seconds, std::function<void()> action) {
    if (seconds > 0.0f) co_await engine::Seconds(seconds);
    if (action) action();
}

engine::Routine EveryUpdate(float duration, std::function<void(float)> step, std::function<void()> done) {
    const engine::FrameTime& clock = co_await engine::CurrentTime{};
    const double start = clock.time;
    for (;;) {
        const double elapsed = clock.time - start;
        // The small tolerance keeps a rounding error from costing an extra frame. `step` never
        // receives the full duration, so final values belong in `done`.
        if (elapsed + 1e-6 >= duration) break;
        if (step) step(static_cast<float>(elapsed));
        co_await engine::NextFrame();
    }
    if (done) done();
}

engine::Routine Repeatedly(float interval, std::function<void(int)> step) {
    const engine::FrameTime& clock = co_await engine::CurrentTime{};
    const double start = clock.time;
    for (int count = 1;; ++count) {
        if (step) step(count);
        if (interval > 0.0f) {
            // Waits for the time still left to the next due moment: with interval 0.5, if step(3)
            // runs at 1.02 the wait is 1.5 - 1.02 = 0.48.
            co_await engine::Seconds(start + static_cast<double>(interval) * count - clock.time);
        } else {
            co_await engine::NextFrame();
        }
    }
}

}  // namespace

engine::RoutineHandle RoutineExtensions::DoAfterSeconds(engine::Component& component, float seconds, std::function<void()> action) {
    return component.StartRoutine(AfterSeconds(seconds, std::move(action)));
}

engine::RoutineHandle RoutineExtensions::DoOnEveryUpdate(engine::Component& component, float duration, std::function<void(float)> step, std::function<void()> done) {
    return component.StartRoutine(EveryUpdate(duration, std::move(step), std::move(done)));
}

engine::RoutineHandle RoutineExtensions::DoRepeatedly(engine::Component& component, float interval, std::function<void(int)> step) {
    return component.StartRoutine(Repeatedly(interval, std::move(step)));
}

}  // namespace VedazEvarav
