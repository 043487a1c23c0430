// Procedural meshes: every triangle faces outwards (the renderer culls by winding, so a flipped
// face would vanish), normals are unit length, and the shapes have the size asked for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/mesh_shapes.h"
#include "engine/render/tube_mesh.h"

namespace {

using engine::Mesh;

// The cross product of two edges points to the side from which the corners run counter-clockwise.
// It must agree with the sum of the three vertex normals, so outwards here means the side the
// normals are on.
void ExpectOutwardAndUnit(const Mesh& mesh, const std::string& name) {
    ASSERT_FALSE(mesh.Indices().empty()) << name;
    int checked = 0;
    for (std::size_t t = 0; t + 2 < mesh.Indices().size(); t += 3) {
        const auto a = mesh.Indices()[t], b = mesh.Indices()[t + 1], c = mesh.Indices()[t + 2];
        const glm::vec3 pa = mesh.Positions()[a], pb = mesh.Positions()[b], pc = mesh.Positions()[c];
        const glm::vec3 cross = glm::cross(pb - pa, pc - pa);
        // The length of the cross product is twice the triangle's area; near zero its direction is
        // only rounding noise.
        if (glm::length(cross) < 1e-7f) continue;  // degenerate slivers at poles and seams
        const glm::vec3 n = mesh.Normals()[a] + mesh.Normals()[b] + mesh.Normals()[c];
        ASSERT_GT(glm::dot(cross, n), 0.0f) << name << ": triangle " << t / 3 << " faces inwards";
        ++checked;
    }
    // Keeps a mesh made of nothing but slivers from passing with no triangle compared.
    EXPECT_GT(checked, 0) << name;
    for (const glm::vec3& n : mesh.Normals()) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f) << name;
}

void ExpectSize(const Mesh& mesh, glm::vec3 size, const std::string& name) {
    const glm::vec3 s = mesh.LocalBounds().Size();
    EXPECT_NEAR(s.x, size.x, 1e-3f) << name;
    EXPECT_NEAR(s.y, size.y, 1e-3f) << name;
    EXPECT_NEAR(s.z, size.z, 1e-3f) << name;
    EXPECT_NEAR(glm::length(mesh.LocalBounds().Center()), 0.0f, 1e-3f) << name << " is centred";
}

TEST(MeshShapes, FaceOutwardsAndHaveTheirSize) {
    namespace s = engine::shapes;
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        glm::vec3 size;
    };
    // The expected sizes follow from the arguments: radius 0.5 gives a width of 1, and a capsule's
    // height includes its round ends. A height of 0.2 is less than those ends need, so the result
    // is 1 high, and a corner radius of 5 must not make the unit box grow.
    const Case cases[] = {
        {"box", s::Box({1, 2, 3}), {1, 2, 3}},
        {"rounded box", s::RoundedBox({2, 1, 3}, 0.3f, 3), {2, 1, 3}},
        {"rounded box with too big a radius", s::RoundedBox({1, 1, 1}, 5.0f, 2), {1, 1, 1}},
        {"cylinder", s::Cylinder(0.5f, 2.0f, 12), {1, 2, 1}},
        {"sphere", s::Sphere(1.5f, 16, 12), {3, 3, 3}},
        {"capsule", s::Capsule(0.5f, 3.0f, 16, 8), {1, 3, 1}},
        {"capsule shorter than its ends", s::Capsule(0.5f, 0.2f, 16, 8), {1, 1, 1}},
        {"plane", s::Plane({4, 6}, 3), {4, 0, 6}},
    };
    for (const Case& c : cases) {
        ExpectOutwardAndUnit(*c.mesh, c.name);
        ExpectSize(*c.mesh, c.size, c.name);
    }
}

TEST(TubeMesh, FollowsThePolylineAndFacesOutwards) {
    Mesh mesh("tube");
    const std::vector<glm::vec3> points{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {2, 3, 2}};
    // The path runs along x, then z, then y. The legs at x = 2 reach 2.25 with the radius, and the
    // level legs reach down to -0.25. The flat caps add no length, so the ends stay at x = 0 and y
    // = 3.
    engine::BuildTube(mesh, points, {.radius = 0.25f, .sides = 8, .caps = true});
    ExpectOutwardAndUnit(mesh, "tube");
    const engine::Bounds b = mesh.LocalBounds();
    EXPECT_NEAR(b.min.x, 0.0f, 1e-3f);
    EXPECT_NEAR(b.max.x, 2.25f, 1e-3f);
    EXPECT_NEAR(b.max.y, 3.0f, 1e-3f);
    EXPECT_NEAR(b.min.y, -0.25f, 1e-3f);
    // Every side vertex lies one radius from the polyline.
    for (std::size_t i = 0; i < 4 * 9; ++i) {
        const glm::vec3 p = mesh.Positions()[i];
        float nearest = 1e9f;
        for (std::size_t k = 0; k + 1 < points.size(); ++k) {
            const glm::vec3 a = points[k], d = points[k + 1] - a;
            // Projects p onto the segment's line and clamps to its ends, so t = 0 is a and t = 1
            // is the next point. The points here all differ, so the divisor is not zero.
            const float t = glm::clamp(glm::dot(p - a, d) / glm::dot(d, d), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::distance(p, a + d * t));
        }
        // At a bend the mitred ring's outer corner sits radius * sqrt(2) out (a right angle).
        EXPECT_GE(nearest, 0.24f);
        // 0.25 * sqrt(2) is about 0.354, just below this limit.
        EXPECT_LE(nearest, 0.36f);
    }
}

// The path nearly reverses at its bends, where an unlimited mitre grows longer the sharper the
// fold. The bounds allow 1.5 radii past the line, so x may reach 1 + 0.375 plus the tolerance.
TEST(TubeMesh, AHairpinFoldStaysCloseToTheLine) {
    Mesh mesh("tube");
    const std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0}, {0, 0, 0.1f}, {1, 0, 0.2f}};
    engine::BuildTube(mesh, points, {.radius = 0.25f, .sides = 8});
    const engine::Bounds b = mesh.LocalBounds();
    EXPECT_LE(b.max.x, 1.0f + 1.5f * 0.25f + 1e-3f) << "the fold's mitre sticks out as a spike";
    EXPECT_GE(b.min.x, -1.5f * 0.25f - 1e-3f);
}

TEST(TubeMesh, RebuildsInPlaceAndEmptiesForTooFewPoints) {
    Mesh mesh("tube");
    const std::vector<glm::vec3> line{{0, 0, 0}, {0, 0, 1}};
    engine::BuildTube(mesh, line);
    const auto firstVersion = mesh.Version();
    EXPECT_FALSE(mesh.Indices().empty());
    const std::vector<glm::vec3> moved{{0, 0, 0}, {0, 0, 1}, {0, 1, 1}};
    engine::BuildTube(mesh, moved);
    EXPECT_GT(mesh.Version(), firstVersion) << "a rebuild must reach the renderer";
    // Two equal points have no length and no direction, so the mesh must lose the triangles of the
    // earlier build and not keep them.
    const std::vector<glm::vec3> doubled{{1, 1, 1}, {1, 1, 1}};
    engine::BuildTube(mesh, doubled);
    EXPECT_TRUE(mesh.Indices().empty());
    EXPECT_TRUE(mesh.LocalBounds().empty);
    // A line that doubles back on itself still gives a whole tube.
    const std::vector<glm::vec3> back{{0, 0, 0}, {0, 0, 1}, {0, 0, 0.5f}};
    // The two directions at the turn are opposite and add up to zero; normalising that sum would
    // give NaN positions, which the loop below looks for.
    engine::BuildTube(mesh, back);
    for (const glm::vec3& p : mesh.Positions()) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST(MeshData, BadGeometryIsRefusedNotDrawn) {
    Mesh mesh("bad");
    // One index out of range, 7 with three vertices, rejects the whole index list and not just its
    // triangle.
    mesh.Set({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 1, 7});
    EXPECT_TRUE(mesh.Indices().empty()) << "an index past the vertices would read outside the buffer";
    mesh.Set({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 1, 2, 0});
    EXPECT_EQ(mesh.Indices().size(), 3u) << "a partial triangle is dropped";
    // The range asks for six indices where the mesh has three, so the sub-mesh that covers those
    // three stays in place.
    mesh.SetSubMeshes({{0, 6}});
    EXPECT_EQ(mesh.SubMeshes()[0].indexCount, 3u) << "a sub-mesh past the indices is refused";
}

}  // namespace
