#pragma once
// Routine factories for the common timed shapes. Each returns a routine that does nothing until a
// component starts it (or another routine awaits it); `ComponentExtentsions` starts them at once.
// Durations are seconds of scaled game time (stopped while the time scale is 0) unless
// `isScalable` is false, which uses real time. Empty actions are skipped.
#include <functional>
#include <memory>

#include "engine/core/routine.h"
#include "game/kit/game_event.h"
#include "game/kit/my_coroutine.h"

namespace QuillonUtilities {

class VellUtilities {
public:
    // Waits `duration` seconds, then calls `action`.
    static engine::Routine Delay(float duration, std::function<void()> action, bool isScalable = true);
    // Waits `frameCount` frames, then calls `action`; with 0 (or less) calls it at the first step.
    static engine::Routine DelayFrame(int frameCount, std::function<void()> action);
    // Each frame adds the frame time to t and calls `action(t / duration)`, which may pass 1 on the
    // last frame; once t exceeds `duration` it calls `action(1)` and ends, so the last call is
    // always exactly 1. A duration of 0 or less calls `action(1)` at once and ends.
    static MyCoroutine FloatLerp(float duration, std::function<void(float)> action, bool isScalable = true);
    // Calls `update` at once and then once per frame until it returns false.
    static engine::Routine While(std::function<bool()> update);
    // Tests `predicate` once per frame, from the next frame on; when it holds, calls `action`.
    static engine::Routine WaitUntil(std::function<bool()> predicate, std::function<void()> action);
    // Listens to `event` from the routine's first step, waits (tested once per frame) until it has
    // fired at least once, stops listening, then calls `callback`. A firing before the routine
    // started does not count; arguments of the event are ignored. The routine holds the event only
    // weakly: if the event is destroyed it simply never fires.
    template <class... Args>
    static engine::Routine WaitAction(GameEvent<Args...>& event, std::function<void()> callback = {}) {
        return WaitFired(event.Weak(), std::move(callback));
    }

private:
    template <class... Args>
    static engine::Routine WaitFired(WeakGameEvent<Args...> event, std::function<void()> callback) {
        auto fired = std::make_shared<bool>(false);
        // Stopped while waiting, the routine's frame goes and takes the listener with it.
        ScopedListener listening = event.Listen([fired](auto&&...) { *fired = true; });
        engine::Until hasFired{[fired] { return *fired; }};  // named: see the note on temporaries in routine.h
        co_await hasFired;
        listening.Reset();
        if (callback) callback();
    }
};

}  // namespace QuillonUtilities
