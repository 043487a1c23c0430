/*
 * Ties a collider component to its physics world and answers geometric questions about its shape.
 * Enabling registers the state with the scene's world and disabling or destroying removes it,
 * while setters store a value and raise the world's change count without touching Bullet. Shape,
 * bounds and closest point are worked out from the object's current transform, so they do not wait
 * for a sync.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query.h"

namespace engine {

Collider::Collider() : state_(std::make_unique<physics_internal::ColliderState>()) { state_->owner = this; }

Collider::~Collider() {
    // The world pointer is set only while registered, so a collider that was disabled first is not
    // removed twice.
    if (state_->world) state_->world->RemoveCollider(*state_);
}

void Collider::SetCenter(glm::vec3 center) {
    center_ = center;
    Touched();
}

void Collider::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    Touched();
}

void Collider::Touched() {
    if (state_->world) ++state_->world->changes;
}

RigidBody* Collider::AttachedRigidbody() const { return state_->body ? state_->body->owner : nullptr; }

void Collider::OnEnable() { PhysicsWorld::Of(GetScene()).Impl().AddCollider(*state_); }

void Collider::OnDisable() {
    if (state_->world) state_->world->RemoveCollider(*state_);
}

ShapeDesc Collider::ScaledShape(glm::vec3 scale) const {
    ShapeDesc d = UnscaledShape();
    const glm::vec3 s = glm::abs(scale);
    if (d.kind == ShapeKind::Box) {
        d.halfExtents *= s;
    } else if (d.kind == ShapeKind::Sphere) {
        // A sphere must stay round, so the largest axis wins: radius 0.5 under scale (1, 2, 3)
        // becomes 1.5.
        d.radius *= std::max({s.x, s.y, s.z});
    } else {
        float across = 0.0f;
        for (int i = 0; i < 3; ++i) {
            if (i != d.axis) across = std::max(across, s[i]);
        }
        d.radius *= across;
        d.halfHeight *= s[d.axis];
        // The half height includes the caps, so it cannot be below the radius. Radius 0.5 and half
        // height 1 along y, scaled by (4, 1, 1), give 2 and 1; the height is raised to 2, which is
        // a sphere.
        if (d.kind == ShapeKind::Capsule) d.halfHeight = std::max(d.halfHeight, d.radius);
    }
    return d;
}

WorldShape Collider::GetWorldShape() const {
    const Transform& t = GetGameObject().GetTransform();
    WorldShape w;
    w.desc = ScaledShape(t.LossyScale());
    w.center = t.TransformPoint(center_);
    w.rotation = t.Rotation();
    return w;
}

Bounds Collider::GetBounds() const {
    const WorldShape w = GetWorldShape();
    const glm::vec3 half = BoundsHalfSize(w);
    return Bounds{w.center - half, w.center + half, false};
}

glm::vec3 Collider::ClosestPoint(glm::vec3 point) const {
    const SurfacePoint s = ClosestSurface(GetWorldShape(), point);
    return s.distance <= 0 ? point : s.point;
}

GameObject* RaycastHit::GetGameObject() const {
    if (RigidBody* b = rigidbody.Get()) return &b->GetGameObject();
    if (Collider* c = collider.Get()) return &c->GetGameObject();
    return nullptr;
}

GameObject* Collision::GetGameObject() const {
    if (RigidBody* b = rigidbody.Get()) return &b->GetGameObject();
    if (Collider* c = collider.Get()) return &c->GetGameObject();
    return nullptr;
}

}  // namespace engine
