/*
 * Checks the geometry behind the colliders without a scene or a physics world. ClosestSurface is
 * tested first on shapes in their own space and then on a placed and turned shape, together with
 * its bounds. The last test holds the rotation shortcut to the exact bits of the full quaternion
 * product.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/euler.h"
#include "engine/physics/shape_geometry.h"

namespace {

using engine::ShapeDesc;
using engine::ShapeKind;

ShapeDesc Box(glm::vec3 half) {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.halfExtents = half;
    return d;
}
// The axis is 0 for X, 1 for Y and 2 for Z. For a capsule, halfHeight runs from the centre to the
// tip, round end included; for a cylinder it runs to the cap.
ShapeDesc Round(ShapeKind kind, float radius, float halfHeight = 1, int axis = 1) {
    ShapeDesc d;
    d.kind = kind;
    d.radius = radius;
    d.halfHeight = halfHeight;
    d.axis = axis;
    return d;
}

// In each row the point equals surface + normal * distance, inside as well as outside, because the
// normal always points outwards. Inside a box the nearest face wins: for half extents {1, 2, 3}
// and a point at y = 1.5, the top is 0.5 away and the sides 1 and 3, so the distance is -0.5 and 2
// + 1 * -0.5 = 1.5 leads back to the point. Past an edge or rim the normal is slanted, as with an
// offset of {1, 1, 0}.
TEST(ShapeGeometry, ClosestSurfaceTable) {
    struct Case {
        const char* name;
        ShapeDesc shape;
        glm::vec3 point;
        float distance;  // signed, negative inside
        glm::vec3 normal;
        glm::vec3 surface;
    };
    const Case cases[] = {
        {"box, outside a face", Box({1, 2, 3}), {3, 0, 0}, 2, {1, 0, 0}, {1, 0, 0}},
        {"box, outside a corner", Box({1, 1, 1}), {2, 2, 1}, std::sqrt(2.0f), {0.7071068f, 0.7071068f, 0}, {1, 1, 1}},
        {"box, inside near the top", Box({1, 2, 3}), {0, 1.5f, 0}, -0.5f, {0, 1, 0}, {0, 2, 0}},
        {"box, inside near a negative face", Box({1, 2, 3}), {0, 0, -2.9f}, -0.1f, {0, 0, -1}, {0, 0, -3}},
        {"sphere, outside", Round(ShapeKind::Sphere, 1), {0, 0, 3}, 2, {0, 0, 1}, {0, 0, 1}},
        {"sphere, inside", Round(ShapeKind::Sphere, 1), {0.5f, 0, 0}, -0.5f, {1, 0, 0}, {1, 0, 0}},
        {"capsule, beside the middle", Round(ShapeKind::Capsule, 0.5f, 2), {2, 1, 0}, 1.5f, {1, 0, 0}, {0.5f, 1, 0}},
        {"capsule, beyond a tip", Round(ShapeKind::Capsule, 0.5f, 2), {0, 3, 0}, 1, {0, 1, 0}, {0, 2, 0}},
        {"capsule along X, inside", Round(ShapeKind::Capsule, 0.5f, 2, 0), {1, 0.25f, 0}, -0.25f, {0, 1, 0}, {1, 0.5f, 0}},
        {"cylinder, beside", Round(ShapeKind::Cylinder, 1, 1), {3, 0.5f, 0}, 2, {1, 0, 0}, {1, 0.5f, 0}},
        {"cylinder, above the cap", Round(ShapeKind::Cylinder, 1, 1), {0.5f, 3, 0}, 2, {0, 1, 0}, {0.5f, 1, 0}},
        {"cylinder, past the rim", Round(ShapeKind::Cylinder, 1, 1), {2, 2, 0}, std::sqrt(2.0f), {0.7071068f, 0.7071068f, 0}, {1, 1, 0}},
        {"cylinder, inside near the side", Round(ShapeKind::Cylinder, 1, 1), {0.9f, 0, 0}, -0.1f, {1, 0, 0}, {1, 0, 0}},
        {"cylinder, inside near the cap", Round(ShapeKind::Cylinder, 1, 1), {0, -0.9f, 0}, -0.1f, {0, -1, 0}, {0, -1, 0}},
        {"cylinder along Z, beside", Round(ShapeKind::Cylinder, 1, 2, 2), {0, 2, 1}, 1, {0, 1, 0}, {0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::SurfacePoint s = engine::ClosestSurface(c.shape, c.point);
        EXPECT_NEAR(s.distance, c.distance, 1e-5f);
        // The length of the difference checks all three components at once.
        EXPECT_NEAR(glm::distance(s.normal, c.normal), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(s.point, c.surface), 0.0f, 1e-5f);
    }
}

TEST(ShapeGeometry, PlacedShapesWorkInWorldSpace) {
    engine::WorldShape w;
    w.desc = Box({1, 0.5f, 0.5f});
    w.center = {10, 0, 0};
    w.rotation = engine::QuatFromEuler({0, 90, 0});  // the long side now runs along Z
    // The point is 3 from the centre along Z and the turned box reaches 1, which leaves 2. Normal
    // and surface point must come back in world space, not in the box's own.
    const engine::SurfacePoint s = engine::ClosestSurface(w, {10, 0, 3});
    EXPECT_NEAR(s.distance, 2.0f, 1e-5f);
    EXPECT_NEAR(s.normal.z, 1.0f, 1e-5f);
    EXPECT_NEAR(s.point.z, 1.0f, 1e-5f);
    // These are half sizes along the world axes, so the turn swaps X and Z and the centre plays no
    // part.
    const glm::vec3 half = engine::BoundsHalfSize(w);
    EXPECT_NEAR(half.x, 0.5f, 1e-5f);
    EXPECT_NEAR(half.z, 1.0f, 1e-5f);
}

// The shortcut for unturned shapes must give the full product's bits, signed zeros included.
TEST(ShapeGeometry, RotateExactlyGivesTheProductsBits) {
    // Infinity is among the inputs because the full product multiplies it by the quaternion's
    // zeros and gets NaN; handing the vector back unchanged would not match.
    const float inf = std::numeric_limits<float>::infinity();
    const glm::quat turns[] = {{1, 0, 0, 0}, {1, -0.0f, 0, -0.0f}, {-1, 0, -0.0f, 0}, {0.5f, 0, 0, 0}, engine::QuatFromEuler({0, 90, 0}),
                               engine::QuatFromEuler({12, -40, 3})};
    const glm::vec3 vectors[] = {{1.5f, -2.25f, 3e-7f}, {-0.0f, 1, 2}, {0.0f, -0.0f, -1}, {0, 0, 0}, {inf, 1, 2}, {1, std::nanf(""), 2},
                                 {-1e30f, 1e-38f, 7}};
    // Comparing floats would call 0 and -0 equal and NaN different from itself, so the bits are
    // compared instead.
    const auto bits = [](glm::vec3 v) { return std::array<std::uint32_t, 3>{std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y), std::bit_cast<std::uint32_t>(v.z)}; };
    for (const glm::quat& q : turns) {
        for (const glm::vec3& v : vectors) {
            EXPECT_EQ(bits(engine::RotateExactly(q, engine::PlainRotation(q), v)), bits(q * v)) << q.w << "," << q.x << "," << q.y << "," << q.z << " * " << v.x << "," << v.y << "," << v.z;
        }
    }
    // The sign of a zero does not matter, but one degree of turn or an infinite w must rule the
    // shortcut out.
    EXPECT_TRUE(engine::PlainRotation({1, -0.0f, 0, 0}));
    EXPECT_FALSE(engine::PlainRotation(engine::QuatFromEuler({0, 1, 0})));
    EXPECT_FALSE(engine::PlainRotation({inf, 0, 0, 0}));
}

}  // namespace
