#pragma once
// Base of the collider components. A collider belongs to the nearest RigidBody on its object or
// a parent (the body moves it and it shapes the body); without one it is static. Switching the
// component off (or deactivating its object) takes it out of the world. Its layer is its object's
// layer, read at every physics step. Scale of the object and its parents scales the shape.
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/physics/shape_geometry.h"
#include "engine/core/bounds.h"  // the engine's one axis-aligned box (header use only)

namespace engine {

class RigidBody;
class PhysicsWorld;
namespace physics_internal {
struct ColliderState;
struct WorldImpl;
}

class Collider : public Component {
public:
    ~Collider() override;

    // The shape's centre in the object's local frame.
    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 center);
    // A trigger reports overlaps (OnTrigger*) and pushes nothing.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // The body this collider moves with, as of the last physics step or query.
    RigidBody* AttachedRigidbody() const;
    // The shape as placed by the object's current transform.
    WorldShape GetWorldShape() const;
    Bounds GetBounds() const;
    // The point of the collider nearest to `point`; `point` itself when it is inside.
    glm::vec3 ClosestPoint(glm::vec3 point) const;

protected:
    Collider();
    // The shape before the object's scale is applied.
    virtual ShapeDesc UnscaledShape() const = 0;
    // Subclasses call this when a size changes.
    void ShapeChanged() {
        ++shapeVersion_;
        Touched();
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct physics_internal::WorldImpl;

    ShapeDesc ScaledShape(glm::vec3 lossyScale) const;
    // Counts a change of the collider's own settings in its world's change count.
    void Touched();

    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
    std::uint32_t shapeVersion_ = 0;
    std::unique_ptr<physics_internal::ColliderState> state_;
};

}  // namespace engine
