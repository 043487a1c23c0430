#pragma once
// The framework's timing routines, started at once on `component` (and stopped with it). Times
// are seconds of scaled game time. Each returns the handle of the running routine.
#include <functional>

#include "engine/core/component.h"

namespace VedazEvarav {

class RoutineExtensions {
public:
    // Calls `action` after `seconds`; at once (inside this call) when `seconds` <= 0.
    static engine::RoutineHandle DoAfterSeconds(engine::Component& component, float seconds, std::function<void()> action);
    // Calls `step(elapsed)` at once and then once per frame, with the seconds since the call,
    // until `duration` has passed; then `done()` once. With `duration` <= 0 only `done()`, at once.
    static engine::RoutineHandle DoOnEveryUpdate(engine::Component& component, float duration, std::function<void(float)> step, std::function<void()> done);
    // Calls `step(1)` at once, then `step(2)`, `step(3)`, ... every `interval` seconds (on the
    // schedule of the first call, so frame rounding does not add up) until stopped. An interval
    // of 0 or less repeats once per frame.
    static engine::RoutineHandle DoRepeatedly(engine::Component& component, float interval, std::function<void(int)> step);
};

}  // namespace VedazEvarav
