#pragma once
// The routines of `VellUtilities`, started at once on `component`: they stop with it (stopped,
// deactivated or destroyed). Each returns the handle of the running routine, which reads as not
// running when the component cannot run routines (inactive or destroyed).
#include <functional>

#include "engine/core/component.h"
#include "game/kit/vell_utilities.h"

namespace QuillonUtilities {

class ComponentExtentsions {
public:
    static engine::RoutineHandle Delay(engine::Component& component, float duration, std::function<void()> action, bool isScalable = true) {
        return component.StartRoutine(VellUtilities::Delay(duration, std::move(action), isScalable));
    }
    static engine::RoutineHandle DelayFrame(engine::Component& component, int frameCount, std::function<void()> action) {
        return component.StartRoutine(VellUtilities::DelayFrame(frameCount, std::move(action)));
    }
    static engine::RoutineHandle FloatLerp(engine::Component& component, float duration, std::function<void(float)> action, bool isScalable = true) {
        return component.StartRoutine(VellUtilities::FloatLerp(duration, std::move(action), isScalable).Run());
    }
    static engine::RoutineHandle While(engine::Component& component, std::function<bool()> update) {
        return component.StartRoutine(VellUtilities::While(std::move(update)));
    }
    static engine::RoutineHandle WaitUntil(engine::Component& component, std::function<bool()> predicate, std::function<void()> action) {
        return component.StartRoutine(VellUtilities::WaitUntil(std::move(predicate), std::move(action)));
    }
    template <class... Args>
    static engine::RoutineHandle WaitAction(engine::Component& component, GameEvent<Args...>& event, std::function<void()> callback = {}) {
        return component.StartRoutine(VellUtilities::WaitAction(event, std::move(callback)));
    }
    // Starts a routine with completion listeners.
    static engine::RoutineHandle Start(engine::Component& component, MyCoroutine routine) { return component.StartRoutine(routine.Run()); }
};

}  // namespace QuillonUtilities
