#include "engine/render/mesh_shapes.h"

#include <algorithm>
#include <type_traits>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine::shapes {
namespace {

constexpr float kPi = glm::pi<float>();

// One face of an axis box: `normal` outwards, `u` and `v` span the face so that u x v = normal.
struct Face {
    glm::vec3 normal, u, v;
};
constexpr Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

// A grid over a surface parameterised by (i, j); `vertex` returns the position and normal of each
// grid point. The quads wind outwards when d(point)/di x d(point)/dj points out of the surface.
// Texture coordinates run evenly over the grid's steps unless `uv` gives them per grid point.
template <class F, class U = std::nullptr_t>
void Grid(MeshBuilder& b, int columns, int rows, F&& vertex, U&& uv = nullptr) {
    const std::uint32_t base = b.VertexCount();
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= columns; ++i) {
            glm::vec3 p, n;
            vertex(i, j, p, n);
            if constexpr (std::is_same_v<std::decay_t<U>, std::nullptr_t>) {
                b.AddVertex(p, n, {static_cast<float>(i) / columns, static_cast<float>(j) / rows});
            } else {
                b.AddVertex(p, n, uv(i, j));
            }
        }
    }
    const auto at = [&](int i, int j) { return base + static_cast<std::uint32_t>(j * (columns + 1) + i); };
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) b.AddQuad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
}

// A disc facing `normal` (±Y) at height y.
void Disc(MeshBuilder& b, float radius, float y, float normalY, int segments) {
    const glm::vec3 n(0, normalY, 0);
    const std::uint32_t centre = b.AddVertex({0, y, 0}, n, {0.5f, 0.5f});
    const std::uint32_t first = b.VertexCount();
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / segments;
        b.AddVertex({std::sin(a) * radius, y, std::cos(a) * radius}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int i = 0; i < segments; ++i) {
        // Increasing angle turns from +Z towards +X: P(a1) x P(a2) points up.
        if (normalY > 0) b.AddTriangle(centre, first + i, first + i + 1);
        else b.AddTriangle(centre, first + i + 1, first + i);
    }
}

}  // namespace

std::shared_ptr<Mesh> Box(glm::vec3 size) {
    MeshBuilder b;
    const glm::vec3 h = size * 0.5f;
    for (const Face& f : kFaces) {
        Grid(b, 1, 1, [&](int i, int j, glm::vec3& p, glm::vec3& n) {
            const glm::vec3 local = f.normal + f.u * (2.0f * i - 1.0f) + f.v * (2.0f * j - 1.0f);
            p = local * h;
            n = f.normal;
        });
    }
    return b.Build("Box");
}

std::shared_ptr<Mesh> RoundedBox(glm::vec3 size, float radius, int segments) {
    const glm::vec3 h = size * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    if (r <= 0.0f) return Box(size);
    segments = std::max(segments, 1);
    const glm::vec3 inner = h - glm::vec3(r);
    // Coordinates along one face axis, -1..1 of the half size: the rounded band in `segments`
    // steps of equal angle, one flat span, the band again.
    const auto coordinates = [&](float innerHalf) {
        std::vector<float> c;
        for (int k = 0; k <= segments; ++k) c.push_back(-innerHalf - r * std::cos(0.5f * kPi * k / segments));
        for (int k = 0; k <= segments; ++k) c.push_back(innerHalf + r * std::sin(0.5f * kPi * k / segments));
        return c;
    };
    MeshBuilder b;
    for (const Face& f : kFaces) {
        const glm::vec3 au = glm::abs(f.u), av = glm::abs(f.v);
        const std::vector<float> cu = coordinates(glm::dot(au, inner));
        const std::vector<float> cv = coordinates(glm::dot(av, inner));
        const int n = static_cast<int>(cu.size()) - 1;
        // A face's texture spans it by position, so a pattern on a big flat face keeps its
        // proportions instead of crowding into the rounded bands.
        const auto along = [](const std::vector<float>& c, int k) { return (c[static_cast<std::size_t>(k)] - c.front()) / (c.back() - c.front()); };
        Grid(
            b, n, n,
            [&](int i, int j, glm::vec3& p, glm::vec3& normal) {
                const glm::vec3 onBox = f.normal * h + f.u * cu[i] + f.v * cv[j];
                const glm::vec3 core = glm::clamp(onBox, -inner, inner);
                const glm::vec3 d = onBox - core;
                normal = glm::length(d) > 1e-6f ? glm::normalize(d) : f.normal;
                p = core + normal * r;
            },
            [&](int i, int j) { return glm::vec2(along(cu, i), along(cv, j)); });
    }
    return b.Build("RoundedBox");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    MeshBuilder b;
    const float hh = height * 0.5f;
    // Around by angle (from +Z towards +X) then up: d/dangle x d/dy points outwards.
    Grid(b, segments, 1, [&](int i, int j, glm::vec3& p, glm::vec3& n) {
        const float a = 2.0f * kPi * static_cast<float>(i) / segments;
        n = {std::sin(a), 0, std::cos(a)};
        p = n * radius + glm::vec3(0, j ? hh : -hh, 0);
    });
    Disc(b, radius, hh, 1.0f, segments);
    Disc(b, radius, -hh, -1.0f, segments);
    return b.Build("Cylinder");
}

namespace {

// A sphere split at the equator: the upper half lifted by `lift`, the lower lowered by it.
std::shared_ptr<Mesh> RoundSolid(const char* name, float radius, float lift, int segments, int halfRings) {
    MeshBuilder b;
    const int rings = halfRings * 2 + (lift > 0.0f ? 1 : 0);
    // Rows from the south pole up; with a lift the equator appears twice (the straight side).
    Grid(b, segments, rings, [&](int i, int j, glm::vec3& p, glm::vec3& n) {
        int k = j;
        float offset = -lift;
        if (lift > 0.0f && j > halfRings) {
            k = j - 1;
            offset = lift;
        }
        const float lat = -0.5f * kPi + kPi * static_cast<float>(k) / (halfRings * 2);
        const float lon = 2.0f * kPi * static_cast<float>(i) / segments;
        // Longitude turns from +Z towards +X; d/dlon x d/dlat points outwards for that order.
        n = {std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
        p = n * radius + glm::vec3(0, offset, 0);
    });
    return b.Build(name);
}

}  // namespace

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    return RoundSolid("Sphere", radius, 0.0f, std::max(segments, 3), std::max(rings / 2, 1));
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int rings) {
    const float straight = std::max(height - 2.0f * radius, 0.0f);
    return RoundSolid("Capsule", radius, straight * 0.5f, std::max(segments, 3), std::max(rings / 2, 1));
}

std::shared_ptr<Mesh> Plane(glm::vec2 size, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    MeshBuilder b;
    Grid(b, subdivisions, subdivisions, [&](int i, int j, glm::vec3& p, glm::vec3& n) {
        const float x = (static_cast<float>(i) / subdivisions - 0.5f) * size.x;
        const float z = (0.5f - static_cast<float>(j) / subdivisions) * size.y;
        p = {x, 0, z};
        n = {0, 1, 0};
    });
    return b.Build("Plane");
}

}  // namespace engine::shapes
