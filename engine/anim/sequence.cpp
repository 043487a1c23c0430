/*
 * Collects steps as functions that return routines, then plays them in order inside one coroutine.
 * Waits and callbacks are wrapped in small coroutines, so the player awaits every step the same
 * way. Playing hands over copies of the steps and the loop count, so later appends don't reach a
 * running sequence.
 */
#include "engine/anim/sequence.h"

#include <utility>

namespace engine {

namespace {

// Zero loops plays nothing, and any negative count repeats until stopped.
Routine PlaySteps(std::vector<Sequence::Step> steps, int loops) {
    for (int i = 0; loops < 0 || i < loops; ++i) {
        for (const Sequence::Step& step : steps) {
            Routine r = step();
            co_await std::move(r);
        }
        // A loop of nothing but instant steps must still yield, or it would never end.
        if (loops < 0) co_await NextFrame();
    }
}

Routine Wait(float seconds, TweenTime time) {
    if (seconds <= 0.0f) co_return;
    if (time == TweenTime::Scaled) co_await Seconds(seconds);
    else co_await RealSeconds(seconds);
}

Routine Call(std::function<void()> call) {
    if (call) call();
    co_return;
}

}  // namespace

Sequence& Sequence::Append(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds, TweenTime time) {
    return Append([seconds, time] { return Wait(seconds, time); });
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    // Each run gets a copy, so the callback is still there for the next loop.
    return Append([call = std::move(call)] { return Call(call); });
}

Sequence& Sequence::SetLoops(int loops) {
    loops_ = loops;
    return *this;
}

Routine Sequence::Play() const { return PlaySteps(steps_, loops_); }

}  // namespace engine
