#pragma once
// Holds the scene's running routines and advances them in the frame's routine phases.
// Routines are kept in the order they were started, so stepping is deterministic.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/frame_time.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Component;

struct RoutineState {
    Routine routine;
    const Component* owner = nullptr;
    std::weak_ptr<LifeToken> ownerLife;
    bool stopped = false;
    bool finished = false;
    bool running = false;  // inside a resume: its frame must not be destroyed now
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameTime& time) : time_(time) {}
    ~RoutineScheduler();

    // Runs the routine to its first wait at once; keeps it when it has more to do.
    RoutineHandle Start(const Component& owner, Routine routine);
    // A stopped routine never runs another step, even if it is the one running now.
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);
    void StopEverything();

    void Step(RoutinePhase phase);
    std::size_t Count() const;
    std::size_t CountOwnedBy(const Component& owner) const;

private:
    void Release(RoutineState& state);

    const FrameTime& time_;
    std::vector<std::shared_ptr<RoutineState>> entries_;
    int stepping_ = 0;
};

}  // namespace engine
