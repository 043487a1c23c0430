#pragma once
// A sequence: tweens, waits and calls played one after another, optionally looped.
//
//   engine::Sequence wiggle;
//   wiggle.Append([&] { return engine::RotateTo(t, {0, 0, 15}, {.duration = 0.1f}); })
//         .Append([&] { return engine::RotateTo(t, {0, 0, -15}, {.duration = 0.15f}); });
//   StartRoutine(wiggle.Play());
//
// Steps are made when their turn comes, so each tween starts from where the one before left off.
#include <functional>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/routine.h"

namespace engine {

class Sequence {
public:
    using Step = std::function<Routine()>;

    Sequence& Append(Step step);
    Sequence& AppendInterval(float seconds, TweenTime time = TweenTime::Scaled);
    Sequence& AppendCallback(std::function<void()> call);
    // Plays the steps this many times; -1 loops until stopped.
    Sequence& SetLoops(int loops);

    std::size_t StepCount() const { return steps_.size(); }
    // A routine playing a copy of the sequence as it is now.
    Routine Play() const;

private:
    std::vector<Step> steps_;
    int loops_ = 1;
};

}  // namespace engine
