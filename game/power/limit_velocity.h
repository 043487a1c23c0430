#pragma once
// Caps the speed of the body on its object: after each frame's work, a body faster than maxPower
// is slowed to maxPower in the same direction; a slower one has its velocity written back as it is.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/rigid_body.h"

class LimitVelocity : public engine::Component {
public:
    float MaxPower() const { return maxPower_; }
    void SetMaxPower(float maxPower) { maxPower_ = maxPower; }
    engine::RigidBody* Body() const { return body_.Get(); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float maxPower_ = 10.0f;
    engine::Handle<engine::RigidBody> body_;
};
