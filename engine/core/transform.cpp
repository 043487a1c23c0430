/*
 * Stores each object's pose relative to its parent and derives the world pose on demand. Setters
 * given world values convert them to local ones through the parent, then call Touch, which drops
 * the cached world pose and advances both this transform's counter and the scene's. Derived
 * compares those counters to decide how much of the parent chain must be worked out again, so a
 * pose change that skips Touch would leave stale results here and in the children.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/euler.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Transform::Transform(GameObject& owner) : owner_(owner) {}

void Transform::Touch() {
    world_.valid = false;
    ++changes_;
    owner_.GetScene().CountPoseChange();
}

Transform* Transform::Parent() const {
    GameObject* p = owner_.Parent();
    return p ? &p->GetTransform() : nullptr;
}

glm::vec3 Transform::LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = QuatFromEuler(degrees);
    Touch();
}

glm::mat4 Transform::LocalMatrix() const {
    // Points are scaled, then rotated, then moved: with scale 2 and position (1,0,0), the point
    // (1,0,0) lands on (3,0,0).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

const Transform::World& Transform::Derived() const {
    // Nothing in the scene has moved since this chain was last checked.
    const std::uint64_t sceneChanges = owner_.GetScene().PoseChanges();
    if (world_.valid && world_.scenePoseChanges == sceneChanges) return world_;
    const Transform* p = Parent();
    if (!p) {
        // A remembered parent means the pose was derived before this object became a root, so it
        // no longer holds.
        if (!world_.valid || world_.parent) {
            world_ = {LocalMatrix(), localRotation_, localScale_, nullptr, 0, 0, true};
            ++changes_;
        }
        world_.scenePoseChanges = sceneChanges;
        return world_;
    }
    // The parent must be brought up to date before its counter is compared, because deriving it
    // may advance that counter. If it goes from 4 to 6, a child that remembers 4 rebuilds and
    // advances its own, which carries the change down the chain.
    const World& above = p->Derived();
    if (!world_.valid || world_.parent != p || world_.parentChanges != p->changes_) {
        // Scales multiply per axis and ignore any skew from rotated parents; only the matrix holds
        // that.
        world_ = {above.matrix * LocalMatrix(), glm::normalize(above.rotation * localRotation_), above.scale * localScale_, p, p->changes_, 0, true};
        ++changes_;
    }
    world_.scenePoseChanges = sceneChanges;
    return world_;
}

glm::mat4 Transform::LocalToWorld() const { return Derived().matrix; }

glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? glm::vec3(p->LocalToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::SetPosition(glm::vec3 world) {
    const Transform* p = Parent();
    // The parent's matrix is inverted here, so no scale above this object may be zero.
    localPosition_ = p ? glm::vec3(p->WorldToLocal() * glm::vec4(world, 1.0f)) : world;
    Touch();
}

glm::quat Transform::Rotation() const { return Parent() ? Derived().rotation : localRotation_; }

void Transform::SetRotation(glm::quat world) {
    const Transform* p = Parent();
    // Takes the parent's turn off: under a parent turned 90 degrees about y, a world turn of 90
    // about y is stored as no turn.
    localRotation_ = glm::normalize(p ? glm::inverse(p->Rotation()) * world : world);
    Touch();
}

glm::vec3 Transform::EulerAngles() const { return EulerFromQuat(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }

glm::vec3 Transform::LossyScale() const { return Parent() ? Derived().scale : localScale_; }

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
void Transform::SetForward(glm::vec3 direction) { SetRotation(LookRotation(direction)); }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const { return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f)); }
glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const { return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f)); }
// Directions are only rotated, so unlike points they keep their length under any scale.
glm::vec3 Transform::TransformDirection(glm::vec3 local) const { return Rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const { return glm::inverse(Rotation()) * world; }

void Transform::Translate(glm::vec3 delta, Space space) {
    // A step in own space follows the object's axes but not its scale: (0,0,1) moves one world
    // unit even at scale 2.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    const glm::quat r = QuatFromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * Rotation());
    }
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) { SetRotation(LookRotation(worldTarget - Position(), worldUp)); }

}  // namespace engine
