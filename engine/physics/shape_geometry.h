#pragma once
#include <cmath>
#include <cstdint>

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

// `q * v`, bit for bit, without the arithmetic where it can change nothing. A rotation whose
// vector part is zero (of either sign) and whose real part is finite adds only zeros to each
// component of a finite vector: every component comes back as it was, but -0, which may come back
// as +0. Such a rotation (`PlainRotation`; most colliders are not turned) of a vector with no -0
// and nothing that is not finite is skipped.
inline bool PlainRotation(const glm::quat& q) { return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && std::isfinite(q.w); }
// A component such a rotation gives back as it was: finite and not -0.
inline bool KeptByPlainRotation(float x) { return std::isfinite(x) && !(x == 0.0f && std::signbit(x)); }
inline glm::vec3 RotateExactly(const glm::quat& q, bool plain, glm::vec3 v) {
    if (plain) {
        bool same = true;
        for (int i = 0; i < 3; ++i) same = same && KeptByPlainRotation(v[i]);
        if (same) return v;
    }
    return q * v;
}

}  // namespace engine
