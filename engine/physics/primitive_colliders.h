#pragma once
// The four collider shapes. Capsules and cylinders stand along `direction` (0 X, 1 Y, 2 Z).
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 Size() const { return size_; }
    void SetSize(glm::vec3 size);

protected:
    ShapeDesc UnscaledShape() const override;

private:
    glm::vec3 size_{1.0f};
};

class SphereCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    ShapeDesc UnscaledShape() const override;

private:
    float radius_ = 0.5f;
};

// The sizes a capsule and a cylinder share: a radius, a height and the axis they stand along.
class AxialCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    AxialCollider() = default;
    // `kind` with this radius and axis and the given half height.
    ShapeDesc AxialShape(ShapeKind kind, float halfHeight) const;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// Height is tip to tip; the shape is never shorter than twice the radius.
class CapsuleCollider : public AxialCollider {
protected:
    ShapeDesc UnscaledShape() const override;
};

class CylinderCollider : public AxialCollider {
protected:
    ShapeDesc UnscaledShape() const override;
};

}  // namespace engine
