/*
 * Grows boxes point by point and tests them against six clip planes. A box with no points is
 * marked by its empty flag, not by its corners, and the operations here check that flag first.
 */
#include "engine/core/bounds.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {

Bounds Bounds::FromCenterSize(glm::vec3 center, glm::vec3 size) {
    return Bounds{center - size * 0.5f, center + size * 0.5f, false};
}

void Bounds::Encapsulate(glm::vec3 p) {
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::Encapsulate(const Bounds& other) {
    if (other.empty) return;
    Encapsulate(other.min);
    Encapsulate(other.max);
}

void Bounds::Expand(float amount) {
    if (empty) return;
    min -= glm::vec3(amount * 0.5f);
    max += glm::vec3(amount * 0.5f);
}

bool Bounds::Contains(glm::vec3 p) const {
    return !empty && p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
}

// Turning a box moves its extremes to other corners, so all eight are carried over and boxed anew.
Bounds Bounds::Transformed(const glm::mat4& m) const {
    Bounds out;
    if (empty) return out;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks one axis: 5 (binary 101) gives max.x, min.y, max.z.
        const glm::vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        out.Encapsulate(glm::vec3(m * glm::vec4(corner, 1.0f)));
    }
    return out;
}

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the clip matrix (glm is column-major): a point is inside when -w <= x, y, z <= w.
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // -w <= x is the same as w + x >= 0, hence r3 + r0; x <= w gives r3 - r0.
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& p : planes_) {
        const float len = glm::length(glm::vec3(p));
        // With a unit normal, the plane equation yields a true distance.
        if (len > 0.0f) p /= len;
    }
}

// May answer true for a box outside near an edge or corner, where no single plane rules it out.
bool Frustum::Intersects(const Bounds& box) const {
    if (box.empty) return false;
    for (const auto& p : planes_) {
        // The box corner farthest along the plane normal; if even it is outside, all are.
        const glm::vec3 n(p);
        const glm::vec3 far{n.x >= 0 ? box.max.x : box.min.x, n.y >= 0 ? box.max.y : box.min.y, n.z >= 0 ? box.max.z : box.min.z};
        if (glm::dot(n, far) + p.w < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(glm::vec3 point) const {
    for (const auto& p : planes_) {
        if (glm::dot(glm::vec3(p), point) + p.w < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
