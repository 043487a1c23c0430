/*
 * Turns each collider's designer-facing sizes into the ShapeDesc that the physics code builds
 * from. Setters clamp their input, store it and call ShapeChanged; UnscaledShape later derives
 * half sizes from the stored values. Capsule and cylinder share AxialShape and differ in kind and
 * in how they choose the half height.
 */
#include "engine/physics/primitive_colliders.h"

#include <algorithm>

namespace engine {
namespace {
// Out-of-range axes go to the nearest end: -1 becomes X and 7 becomes Z.
int ClampAxis(int axis) { return std::clamp(axis, 0, 2); }
// NaN fails the comparison too and becomes 0.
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

void AxialCollider::SetRadius(float radius) {
    radius_ = NonNegative(radius);
    ShapeChanged();
}
void AxialCollider::SetHeight(float height) {
    height_ = NonNegative(height);
    ShapeChanged();
}
void AxialCollider::SetDirection(int axis) {
    direction_ = ClampAxis(axis);
    ShapeChanged();
}
ShapeDesc AxialCollider::AxialShape(ShapeKind kind, float halfHeight) const {
    ShapeDesc d;
    d.kind = kind;
    d.radius = radius_;
    d.halfHeight = halfHeight;
    d.axis = direction_;
    return d;
}

// The minimum is applied here, not in the setters, so radius and height can be set in either order
// and Height() still returns what was given. Height 0.6 with radius 0.5 gives max(0.3, 0.5) = 0.5,
// which is a plain sphere.
ShapeDesc CapsuleCollider::UnscaledShape() const { return AxialShape(ShapeKind::Capsule, std::max(Height() * 0.5f, Radius())); }
ShapeDesc CylinderCollider::UnscaledShape() const { return AxialShape(ShapeKind::Cylinder, Height() * 0.5f); }

}  // namespace engine
