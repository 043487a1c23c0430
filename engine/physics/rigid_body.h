#pragma once
// A rigid body on a scene object. Its shape is made of the non-trigger colliders on its object and
// on children that have no body of their own; its centre of mass is their volume centroid (the
// object's origin when it has none). A dynamic body moves its object after each physics step; a
// kinematic body follows its object (moving the object moves the body, and pushes what it meets).
// Setting a dynamic body's object transform teleports the body, keeping its velocity.
//
// Velocities and forces are in world space; angular values are radians per second about world
// axes. Changes take effect at the next physics step; reads return the body's state now.
#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

class PhysicsWorld;
namespace physics_internal {
struct BodyState;
struct WorldImpl;
}

enum class ForceMode {
    Force,           // mass x acceleration, applied over the next step
    Acceleration,    // applied over the next step, whatever the mass
    Impulse,         // mass x velocity change, at once
    VelocityChange,  // at once, whatever the mass
};

// Axes a body may not move along or turn about (world axes). Values as the designer's data uses them.
enum RigidbodyConstraints : std::uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = 14,
    kFreezeRotation = 112,
    kFreezeAll = 126,
};

class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    float Mass() const { return mass_; }
    void SetMass(float mass);  // clamped to at least 1e-4
    bool IsKinematic() const { return kinematic_; }
    // Switching to dynamic starts the body at rest and awake.
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // Velocity lost per second, as v / (1 + drag * dt) each step. Defaults 0 and 0.05.
    float Drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
    std::uint32_t Constraints() const { return constraints_; }
    // Frozen axes also drop the matching part of the velocity at once.
    void SetConstraints(std::uint32_t constraints);

    // Kinematic bodies report the velocity of their last step's motion; setting it does nothing.
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 radiansPerSecond);
    // Speed of a point fixed to the body.
    glm::vec3 PointVelocity(glm::vec3 worldPoint) const;

    // Forces do nothing on kinematic bodies. All of them wake the body.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    // A sleeping body does not move until something touches it, a force or velocity reaches it, or
    // WakeUp. Bodies also fall asleep by themselves after resting a while.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // The body's pose (its object's pose after the last step, or where it was teleported).
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 WorldCenterOfMass() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct physics_internal::WorldImpl;

    void Wake();

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    std::uint32_t constraints_ = kConstraintsNone;
    std::unique_ptr<physics_internal::BodyState> state_;
};

}  // namespace engine
