#pragma once
// Follows a target with exponential smoothing, keeping the offset it had when the scene started.
// Runs after all other per-frame work, so it sees where the target ended up this frame.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

#include <glm/vec3.hpp>

class CameraController : public engine::Component {
public:
    float speed = 20.0f;

    void SetTarget(engine::GameObject* target) { target_ = target; }
    engine::GameObject* Target() const { return target_.Get(); }
    glm::vec3 StartDistance() const { return startDistance_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Handle<engine::GameObject> target_;
    glm::vec3 startDistance_{0.0f};
};
