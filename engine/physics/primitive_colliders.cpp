#include "engine/physics/primitive_colliders.h"

#include <algorithm>

namespace engine {
namespace {
int ClampAxis(int axis) { return std::clamp(axis, 0, 2); }
float NonNegative(float v) { return v > 0 ? v : 0.0f; }
}  // namespace

void BoxCollider::SetSize(glm::vec3 size) {
    size_ = glm::max(size, glm::vec3(0.0f));
    ShapeChanged();
}
ShapeDesc BoxCollider::UnscaledShape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.halfExtents = size_ * 0.5f;
    return d;
}

void SphereCollider::SetRadius(float radius) {
    radius_ = NonNegative(radius);
    ShapeChanged();
}
ShapeDesc SphereCollider::UnscaledShape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    d.radius = radius_;
    return d;
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = NonNegative(radius);
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    height_ = NonNegative(height);
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    direction_ = ClampAxis(axis);
    ShapeChanged();
}
ShapeDesc CapsuleCollider::UnscaledShape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.radius = radius_;
    d.halfHeight = std::max(height_ * 0.5f, radius_);
    d.axis = direction_;
    return d;
}

void CylinderCollider::SetRadius(float radius) {
    radius_ = NonNegative(radius);
    ShapeChanged();
}
void CylinderCollider::SetHeight(float height) {
    height_ = NonNegative(height);
    ShapeChanged();
}
void CylinderCollider::SetDirection(int axis) {
    direction_ = ClampAxis(axis);
    ShapeChanged();
}
ShapeDesc CylinderCollider::UnscaledShape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Cylinder;
    d.radius = radius_;
    d.halfHeight = height_ * 0.5f;
    d.axis = direction_;
    return d;
}

}  // namespace engine
