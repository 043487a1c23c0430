#include "engine/render/tube_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr float kMaxMitre = 1.5f;

}  // namespace

void BuildTube(Mesh& mesh, std::span<const glm::vec3> input, const TubeOptions& options) {
    std::vector<glm::vec3> pts;
    pts.reserve(input.size());
    for (const glm::vec3& p : input) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        if (pts.empty() || glm::distance(pts.back(), p) > 1e-5f) pts.push_back(p);
    }
    if (pts.size() < 2) {
        mesh.Clear();
        return;
    }
    const int sides = std::max(options.sides, 3);
    const float radius = std::max(options.radius, 0.0f);
    const std::size_t n = pts.size();

    // Tangents: along each segment, averaged at inner points.
    std::vector<glm::vec3> tangents(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 prev = i > 0 ? glm::normalize(pts[i] - pts[i - 1]) : glm::vec3(0.0f);
        const glm::vec3 next = i + 1 < n ? glm::normalize(pts[i + 1] - pts[i]) : glm::vec3(0.0f);
        glm::vec3 t = prev + next;
        tangents[i] = glm::length(t) > 1e-6f ? glm::normalize(t) : (i + 1 < n ? next : prev);
    }
    // A first normal across the first tangent, then parallel transport: each frame is the last one
    // turned by the smallest rotation that takes the old tangent to the new.
    glm::vec3 normal = std::abs(tangents[0].y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    normal = glm::normalize(normal - tangents[0] * glm::dot(normal, tangents[0]));

    MeshBuilder b;
    b.Reserve(n * (sides + 1) + (options.caps ? 2 * (sides + 2) : 0), (n - 1) * sides * 6 + (options.caps ? sides * 6 : 0));
    float along = 0.0f;
    std::vector<glm::vec3> ringNormals(sides + 1);
    std::vector<glm::vec3> firstRing, lastRing;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            normal = normal - tangents[i] * glm::dot(normal, tangents[i]);
            if (glm::length(normal) < 1e-6f) {  // the line doubled back on itself: any normal will do
                normal = glm::cross(tangents[i], std::abs(tangents[i].y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
            }
            normal = glm::normalize(normal);
            along += glm::distance(pts[i], pts[i - 1]);
        }
        const glm::vec3 binormal = glm::cross(tangents[i], normal);
        // At a bend the ring is stretched across the bend (a mitre) so the tube keeps its width. The
        // stretch stops at a little over a right angle's: a cable folded tighter would otherwise
        // grow spikes several radii long at each fold.
        glm::vec3 bend(0.0f);
        float stretch = 1.0f;
        if (i > 0 && i + 1 < n) {
            const glm::vec3 in = glm::normalize(pts[i] - pts[i - 1]), out = glm::normalize(pts[i + 1] - pts[i]);
            const float cosHalf = glm::dot(in, tangents[i]);
            if (glm::length(out - in) > 1e-5f && cosHalf > 1e-3f) {
                bend = glm::normalize(out - in);
                stretch = std::min(1.0f / cosHalf, kMaxMitre);
            }
        }
        for (int s = 0; s <= sides; ++s) {
            const float a = 2.0f * glm::pi<float>() * static_cast<float>(s) / sides;
            const glm::vec3 dir = normal * std::cos(a) + binormal * std::sin(a);
            const glm::vec3 offset = (dir + bend * (glm::dot(dir, bend) * (stretch - 1.0f))) * radius;
            b.AddVertex(pts[i] + offset, dir, {static_cast<float>(s) / sides, along});
            if (i == 0) firstRing.push_back(pts[i] + offset);
            if (i == n - 1) lastRing.push_back(pts[i] + offset);
        }
    }
    // Vertex (i, s) at i * (sides + 1) + s. Around the ring dir turns towards t x normal, so
    // d/ds x d/dalong = (t x dir) x t = dir: these quads face outwards.
    const auto at = [&](std::size_t i, int s) { return static_cast<std::uint32_t>(i * (sides + 1) + s); };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (int s = 0; s < sides; ++s) b.AddQuad(at(i, s), at(i, s + 1), at(i + 1, s + 1), at(i + 1, s));
    }
    if (options.caps) {
        const auto cap = [&](const std::vector<glm::vec3>& ring, glm::vec3 centre, glm::vec3 outward, bool reverse) {
            const std::uint32_t c = b.AddVertex(centre, outward, {0.5f, 0.5f});
            const std::uint32_t first = b.VertexCount();
            for (int s = 0; s <= sides; ++s) b.AddVertex(ring[s], outward, {0.5f, 0.5f});
            for (int s = 0; s < sides; ++s) {
                if (reverse) b.AddTriangle(c, first + s + 1, first + s);
                else b.AddTriangle(c, first + s, first + s + 1);
            }
        };
        cap(firstRing, pts.front(), -tangents.front(), true);
        cap(lastRing, pts.back(), tangents.back(), false);
    }
    b.Build(mesh);
}

}  // namespace engine
