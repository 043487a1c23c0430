#pragma once
// A routine with completion listeners:
//
//   component.StartRoutine(VellUtilities::FloatLerp(0.3f, fade).OnCompleted(hide).OnCompleted(next).Run());
//
// The wrapped routine (`logic`) runs as it would alone. When it has ended, `IsDone` turns true and
// the completion listeners run once, in the order added, and are dropped. A stopped routine never
// runs them, and a listener added after the end is never called. Copies share one state.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/routine.h"

namespace QuillonUtilities {

class MyCoroutine {
public:
    explicit MyCoroutine(engine::Routine logic);

    // Returns this routine, so calls chain.
    MyCoroutine& OnCompleted(std::function<void()> action);
    bool IsDone() const { return state_->isDone; }

    // The routine to start on a component or to await in another routine. Made once: a second
    // call logs an error and gives a routine that does nothing.
    engine::Routine Run();

private:
    struct State {
        engine::Routine logic;
        std::vector<std::function<void()>> onCompleted;
        bool isDone = false;
        bool running = false;
    };
    static engine::Routine Drive(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};

}  // namespace QuillonUtilities
