#pragma once
// Contact and trigger notifications. The world gathers them during its step and delivers them
// after it, so a listener may move, enable, disable or destroy anything. The event data is
// transient: do not keep references to it past the call.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"

namespace engine {

class Collider;
class RigidBody;
class GameObject;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // points from the other collider towards this one
    float separation = 0.0f;  // negative while the shapes overlap
    Handle<Collider> thisCollider;
    Handle<Collider> otherCollider;
};

// One pair of touching colliders, seen from one side.
struct Collision {
    Handle<Collider> collider;     // the other collider
    Handle<RigidBody> rigidbody;   // the other collider's body, if any
    Handle<Collider> thisCollider;
    std::vector<ContactPoint> contacts;  // empty for an exit
    glm::vec3 impulse{0.0f};       // total impulse the solver applied to this side in the step

    // The other side's body object when it has a body, else the other collider's own object.
    // For the other collider's own object (where its tag may differ) use collider.
    GameObject* GetGameObject() const;
};

// Implement on a component to hear about the colliders of its object and of the bodies on its
// object. A pair of colliders (a, b) is reported, each step, to every active and enabled listener
// component on: a's object, the object of a's body (when different), b's object and the object of
// b's body. Each side hears about the other collider.
//
// Per pair: Enter on the first step the colliders touch, Stay on every later step they still touch
// while at least one of them belongs to an awake body, Exit on the first step they no longer
// touch. Within one step exits come first, then enters and stays, each in the order the pairs were
// first seen. A pair whose collider is disabled, deactivated or destroyed, or whose body is, ends
// without an Exit; if it touches again later it begins with a new Enter.
//
// Collisions need a non-kinematic body on one side; triggers need any body (kinematic too) on one
// side. Colliders of the same body never meet.
class CollisionListener {
public:
    virtual ~CollisionListener() = default;
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
