/*
 * Edits a line's points by index and works out their world positions and box afresh on each call.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {

void LineRenderer::SetPositionCount(std::size_t count) {
    const glm::vec3 fill = points_.empty() ? glm::vec3(0.0f) : points_.back();
    points_.resize(count, fill);
}

void LineRenderer::SetPosition(std::size_t index, glm::vec3 point) {
    if (index < points_.size()) points_[index] = point;
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace_) return points_;
    const glm::mat4 m = GetTransform().LocalToWorld();
    std::vector<glm::vec3> out;
    out.reserve(points_.size());
    // The 1 in w makes the matrix's translation apply to the point.
    for (const auto& p : points_) out.emplace_back(m * glm::vec4(p, 1.0f));
    return out;
}

Bounds LineRenderer::WorldBounds() const {
    Bounds b;
    if (points_.size() < 2) return b;
    for (const auto& p : WorldPositions()) b.Encapsulate(p);
    // The ribbon turns with the camera, so its width can point in any direction; the wider end
    // covers the whole line.
    b.Expand(std::max(startWidth_, endWidth_));
    return b;
}

}  // namespace engine
