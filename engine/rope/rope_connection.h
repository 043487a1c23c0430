#pragma once
// Ties one particle of a rope to a point of an object, both ways: the particle follows the point,
// and when the rope is taut the rope pulls the point's body (if it is dynamic) towards the rope.
//
// The pull is a one-sided constraint along the rope, applied each step as an impulse at the tied
// point while the rope between its tied points is longer than its rest length:
//   J = (min(Stiffness x stretch / dt, MaxReturnSpeed) + Damping x separating speed) x effective mass,
//   at least 0 (a rope never pushes) and at most MaxForce x dt,
// where the separating speed is how fast the two tied points move apart along the rope and the
// effective mass shares the pull between the bodies at both ends. So Damping 1 stops the ends
// moving apart, Stiffness is the share of the stretch taken back per step, and the ends never
// close faster than MaxReturnSpeed on account of the stretch: the pull is as calm for a light body
// as for a heavy one, and a body let go far out is drawn back at a walk, not flung.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope.h"

namespace engine {

class RopeConnection : public Component {
public:
    // The rope tied; none means the Rope on this object.
    Rope* GetRope() const;
    void SetRope(Rope* rope) { rope_ = rope; }
    // The object whose point the particle follows (default: this object), at `Offset` in its frame.
    // Setting a target also takes its body: the RigidBody on it or on a parent.
    GameObject* Target() const;
    void SetTarget(GameObject* target);
    glm::vec3 Offset() const { return offset_; }
    void SetOffset(glm::vec3 offset) { offset_ = offset; }
    RigidBody* Body() const { return body_.Get(); }
    void SetBody(RigidBody* body) { body_ = body; }
    // Where along the rope, 0 (first particle) to 1 (last); the nearest particle is tied.
    float RopeLocation() const { return ropeLocation_; }
    void SetRopeLocation(float location);
    float Stiffness() const { return stiffness_; }
    void SetStiffness(float stiffness);
    float Damping() const { return damping_; }
    void SetDamping(float damping);
    float MaxForce() const { return maxForce_; }
    void SetMaxForce(float force) { maxForce_ = force < 0 ? 0 : force; }
    float MaxReturnSpeed() const { return maxReturnSpeed_; }
    void SetMaxReturnSpeed(float speed) { maxReturnSpeed_ = speed < 0 ? 0 : speed; }

    // The world point the particle is tied to now.
    glm::vec3 TiedPoint() const;
    // The force the rope put on the body in the last step (zero when slack or without a body).
    glm::vec3 LastPull() const { return lastPull_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Rope;

    Handle<Rope> rope_;
    Handle<GameObject> target_;
    Handle<RigidBody> body_;
    glm::vec3 offset_{0.0f};
    float ropeLocation_ = 0.0f;
    float stiffness_ = 0.05f;
    float damping_ = 1.0f;
    float maxForce_ = 50.0f;
    float maxReturnSpeed_ = 2.0f;
    glm::vec3 lastPull_{0.0f};
};

}  // namespace engine
