#pragma once
// An engine module that takes part in the frame (physics, input, rendering). The scene calls each
// system's hooks at its phase, systems in the order they were added.
namespace engine {

class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Phase 1, after the components' FixedUpdate: advance the world by `dt` and deliver its events.
    virtual void PhysicsStep(Scene&, float /*dt*/) {}
    // Phase 2: sample input for this frame.
    virtual void SampleInput(Scene&) {}
    // Phase 6: decide what the main camera would draw this frame.
    virtual void ProbeVisibility(Scene&) {}
    // Phase 7: draw, if there is anywhere to draw to. Drawing changes no scene state.
    virtual void Draw(Scene&) {}
};

}  // namespace engine
