/*
 * Wraps one Bullet body, which exists from construction so that setters and reads work before the
 * component is enabled. Enabling hands its BodyState to the scene's world, and disabling or
 * destroying takes it out again. Velocities, factors and forces go straight to Bullet, while mass
 * and mode changes are only flagged for the world to apply. Until then kinematic_ is the mode
 * asked for and appliedKinematic the mode Bullet is running, so methods choose which of the two to
 * test. Bullet places a body by its centre of mass, so poses are converted through comOffset.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace pi = physics_internal;

namespace {
// One factor per world axis, 0 for frozen and 1 for free: constraints 2 | 8 = 10 give (0, 1, 0),
// so the body can move along Y alone.
btVector3 LinearFactor(std::uint32_t k) {
    return {k & kFreezePositionX ? 0.0f : 1.0f, k & kFreezePositionY ? 0.0f : 1.0f, k & kFreezePositionZ ? 0.0f : 1.0f};
}
btVector3 AngularFactor(std::uint32_t k) {
    return {k & kFreezeRotationX ? 0.0f : 1.0f, k & kFreezeRotationY ? 0.0f : 1.0f, k & kFreezeRotationZ ? 0.0f : 1.0f};
}
}  // namespace

RigidBody::RigidBody() : state_(std::make_unique<pi::BodyState>()) {
    pi::BodyState& s = *state_;
    s.owner = this;
    s.compound = std::make_unique<btCompoundShape>();
    s.empty = std::make_unique<btEmptyShape>();
    // No motion state is passed, so the pose is read from the body's own world transform.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, s.empty.get(), btVector3(0.1f, 0.1f, 0.1f));
    s.body = std::make_unique<btRigidBody>(info);
    s.body->setUserIndex(pi::kBodyProxy);
    // Leads from a Bullet object back to its BodyState; the pointer stays good because the state
    // lives on the heap for the component's whole life.
    s.body->setUserPointer(&s);
}

RigidBody::~RigidBody() {
    // Must happen before the members go, or the world would keep pointers into the freed state.
    if (state_->world) state_->world->RemoveBody(*state_);
}

void RigidBody::OnEnable() { PhysicsWorld::Of(GetScene()).Impl().AddBody(*state_); }

void RigidBody::OnDisable() {
    if (state_->world) state_->world->RemoveBody(*state_);
}

void RigidBody::SetMass(float mass) {
    // Bullet treats a mass of 0 as a static body, so the floor keeps this one movable.
    mass_ = std::max(mass, 1e-4f);
    state_->modeDirty = true;
    if (state_->world) state_->world->structureDirty = true;
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (state_->world) state_->world->structureDirty = true;
}

void RigidBody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (state_->world && state_->inWorld && !state_->appliedKinematic) {
        state_->body->setGravity(useGravity ? pi::ToBt(state_->world->gravity) : btVector3(0, 0, 0));
        // Gravity does not move a sleeping Bullet body, so a resting one must be woken to start
        // falling.
        if (useGravity) Wake();
    }
}

void RigidBody::SetConstraints(std::uint32_t constraints) {
    constraints_ = constraints;
    btRigidBody& b = *state_->body;
    b.setLinearFactor(LinearFactor(constraints));
    b.setAngularFactor(AngularFactor(constraints));
    // A body Bullet still runs as kinematic keeps its velocity, which reports its motion.
    // Otherwise (3, -2, 1) with Y frozen becomes (3, 0, 1).
    if (!state_->appliedKinematic) {
        b.setLinearVelocity(b.getLinearVelocity() * LinearFactor(constraints));
        b.setAngularVelocity(b.getAngularVelocity() * AngularFactor(constraints));
    }
}

glm::vec3 RigidBody::Velocity() const { return pi::ToGlm(state_->body->getLinearVelocity()); }

void RigidBody::SetVelocity(glm::vec3 velocity) {
    if (kinematic_) return;
    // Bullet stores a velocity as given, so frozen axes have to be masked out here.
    state_->body->setLinearVelocity(pi::ToBt(velocity) * LinearFactor(constraints_));
    Wake();
}

glm::vec3 RigidBody::AngularVelocity() const { return pi::ToGlm(state_->body->getAngularVelocity()); }

void RigidBody::SetAngularVelocity(glm::vec3 radiansPerSecond) {
    if (kinematic_) return;
    state_->body->setAngularVelocity(pi::ToBt(radiansPerSecond) * AngularFactor(constraints_));
    Wake();
}

glm::vec3 RigidBody::PointVelocity(glm::vec3 worldPoint) const {
    // Bullet wants the offset from the centre of mass in world axes and returns v + w x r: at rest
    // but turning at (0, 2, 0), a point at offset (3, 0, 0) moves at (0, 0, -6).
    return pi::ToGlm(state_->body->getVelocityInLocalPoint(pi::ToBt(worldPoint - WorldCenterOfMass())));
}

void RigidBody::AddForce(glm::vec3 force, ForceMode mode) {
    if (kinematic_) return;
    btRigidBody& b = *state_->body;
    const btVector3 f = pi::ToBt(force);
    // The first two modes add to the force Bullet integrates over the next step; the last two
    // change the velocity now. With mass 2 and force (10, 0, 0), Impulse adds 5 along X and
    // VelocityChange adds 10. Those two mask frozen axes themselves, as applyCentralForce does for
    // the others.
    switch (mode) {
        case ForceMode::Force: b.applyCentralForce(f); break;
        case ForceMode::Acceleration: b.applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: b.setLinearVelocity(b.getLinearVelocity() + f * LinearFactor(constraints_) / mass_); break;
        case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + f * LinearFactor(constraints_)); break;
    }
    Wake();
}

void RigidBody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    if (kinematic_) return;
    btRigidBody& b = *state_->body;
    const btVector3 rel = pi::ToBt(worldPoint - WorldCenterOfMass());
    const btVector3 f = pi::ToBt(force);
    switch (mode) {
        case ForceMode::Force: b.applyForce(f, rel); break;
        case ForceMode::Acceleration: b.applyForce(f * mass_, rel); break;
        case ForceMode::Impulse: b.applyImpulse(f, rel); break;
        // Multiplying by the mass cancels it for the centre's velocity; the spin still depends on
        // the inertia.
        case ForceMode::VelocityChange: b.applyImpulse(f * mass_, rel); break;
    }
    Wake();
}

void RigidBody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (kinematic_) return;
    btRigidBody& b = *state_->body;
    const btVector3 t = pi::ToBt(torque);
    const btVector3 factor = AngularFactor(constraints_);
    switch (mode) {
        case ForceMode::Force: b.applyTorque(t); break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration whatever the inertia.
            const btMatrix3x3& invInertia = b.getInvInertiaTensorWorld();
            // Torque is inertia times angular acceleration, and Bullet keeps the inverse inertia,
            // so it is inverted back. A zero determinant means some axis cannot be turned and no
            // inverse exists, so no torque is added.
            if (invInertia.determinant() != 0) b.applyTorque(invInertia.inverse() * t);
            break;
        }
        case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t * factor); break;
    }
    Wake();
}

void RigidBody::Sleep() {
    pi::BodyState& s = *state_;
    if (kinematic_) return;
    s.body->setLinearVelocity(btVector3(0, 0, 0));
    s.body->setAngularVelocity(btVector3(0, 0, 0));
    if (s.inWorld && !s.appliedKinematic) {
        // Forced, because plain setActivationState leaves a body in DISABLE_DEACTIVATION as it is.
        s.body->forceActivationState(ISLAND_SLEEPING);
        s.sleepRequested = false;
    } else {
        // Not yet simulated as dynamic, so the wish is remembered; IsSleeping reports it at once
        // and Wake cancels it.
        s.sleepRequested = true;
    }
}

void RigidBody::WakeUp() { Wake(); }

void RigidBody::Wake() {
    state_->sleepRequested = false;
    // The true forces activation, since Bullet otherwise ignores the call on a body still flagged
    // kinematic, as one just switched to dynamic may be. A body in DISABLE_DEACTIVATION never
    // sleeps and needs no waking.
    if (!kinematic_ && state_->body->getActivationState() != DISABLE_DEACTIVATION) state_->body->activate(true);
}

bool RigidBody::IsSleeping() const {
    return state_->sleepRequested || state_->body->getActivationState() == ISLAND_SLEEPING;
}

glm::vec3 RigidBody::Position() const {
    if (!state_->inWorld) return GetGameObject().GetTransform().Position();
    const btTransform& t = state_->body->getWorldTransform();
    // Steps back from the centre of mass to the object's origin. With comOffset (0, 1, 0), a
    // quarter turn about Z and the centre at (5, 0, 0), the rotated offset is (-1, 0, 0) and the
    // result (6, 0, 0).
    return pi::ToGlm(t.getOrigin()) - Rotation() * state_->comOffset;
}

glm::quat RigidBody::Rotation() const {
    if (!state_->inWorld) return GetGameObject().GetTransform().Rotation();
    return glm::normalize(pi::ToGlm(state_->body->getWorldTransform().getRotation()));
}

glm::vec3 RigidBody::WorldCenterOfMass() const {
    if (state_->inWorld) return pi::ToGlm(state_->body->getWorldTransform().getOrigin());
    const Transform& t = GetGameObject().GetTransform();
    // The same relation the other way round, from the object's own pose while the body is outside
    // the world.
    return t.Position() + t.Rotation() * state_->comOffset;
}

}  // namespace engine
