#pragma once
// Exact point tests against the four collider primitives, in the shape's own frame (centred at the
// origin, unrotated). Queries use them to tell whether a cast starts inside a collider, colliders
// use them for ClosestPoint, and the rope uses them for its particle collisions.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule, Cylinder };

// A primitive in world units (the collider's scale already applied).
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;          // sphere, capsule, cylinder
    float halfHeight = 1.0f;      // capsule (tip to centre) and cylinder (cap to centre)
    int axis = 1;                 // capsule and cylinder: 0 X, 1 Y, 2 Z
};

// A primitive placed in the world.
struct WorldShape {
    ShapeDesc desc;
    glm::vec3 center{0.0f};
    glm::quat rotation{1, 0, 0, 0};
};

struct SurfacePoint {
    glm::vec3 point{0.0f};   // nearest point on the surface
    glm::vec3 normal{0, 1, 0};  // outward surface normal there
    float distance = 0.0f;   // signed: negative inside the shape
};

// The nearest surface point to `p`, in the shape's frame.
SurfacePoint ClosestSurface(const ShapeDesc& shape, glm::vec3 p);
// The same for a placed shape and a world point; results are in world space.
SurfacePoint ClosestSurface(const WorldShape& shape, glm::vec3 worldPoint);

// Half size of the shape's axis-aligned world bounds.
glm::vec3 BoundsHalfSize(const WorldShape& shape);

}  // namespace engine
