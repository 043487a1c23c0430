/*
 * Draws a rope as a tube, in two stages joined by a stale flag. Follow takes the particles into
 * this object's frame and updates the mesh bounds; Rebuild, called from the renderer's draw
 * callback, smooths that path and makes the triangles. However often the rope is followed between
 * draws, the tube is built once at most.
 */
#include "engine/rope/rope_tube.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/core/bounds.h"
#include "engine/render/tube_mesh.h"
#include "engine/rope/rope.h"

namespace engine {

// A uniform Catmull-Rom curve, so it passes through every particle. The output is cleared first
// and must not be the input vector.
void SmoothPath(const std::vector<glm::vec3>& points, int maxPieces, std::vector<glm::vec3>& out) {
    out.clear();
    const std::size_t n = points.size();
    if (n < 3 || maxPieces <= 1) {
        out = points;
        return;
    }
    // Past either end a neighbour is made by mirroring: points at 0 and 1 give one at -1, so the
    // curve leaves the end along its first segment.
    const auto at = [&](std::ptrdiff_t i) {
        if (i < 0) return 2.0f * points[0] - points[1];
        if (i >= static_cast<std::ptrdiff_t>(n)) return 2.0f * points[n - 1] - points[n - 2];
        return points[static_cast<std::size_t>(i)];
    };
    // Each piece may turn the curve this much: a straight run needs no points between particles,
    // and every triangle of a cable costs drawing time whether it shows or not.
    constexpr float kMaxTurnPerPiece = 0.14f;  // radians, about 8 degrees
    out.reserve((n - 1) * static_cast<std::size_t>(maxPieces) + 1);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const auto i = static_cast<std::ptrdiff_t>(k);
        const glm::vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const glm::vec3 t1 = p2 - p0, t2 = p3 - p1;
        const float l1 = glm::length(t1), l2 = glm::length(t2);
        int pieces = maxPieces;
        if (l1 > 1e-6f && l2 > 1e-6f) {
            // Rounding can push the cosine just past 1, where acos gives NaN; hence the clamp. A
            // turn of 0.5 makes ceil(3.57) = 4 pieces, if maxPieces allows, and a straight run
            // makes 1.
            const float turn = std::acos(std::clamp(glm::dot(t1, t2) / (l1 * l2), -1.0f, 1.0f));
            pieces = std::clamp(static_cast<int>(std::ceil(turn / kMaxTurnPerPiece)), 1, maxPieces);
        }
        // Stops short of t = 1: that point is the next span's first, and the last particle is
        // added after the loop.
        for (int s = 0; s < pieces; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(pieces);
            const float tt = t * t, ttt = tt * t;
            out.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * tt + (3.0f * p1 - p0 - 3.0f * p2 + p3) * ttt));
        }
    }
    out.push_back(points[n - 1]);
}

void RopeTube::Awake() {
    MeshRenderer* r = GetGameObject().GetComponent<MeshRenderer>();
    if (!r) r = &GetGameObject().AddComponent<MeshRenderer>();
    renderer_ = r;
    r->SetMesh(mesh_);
    if (material_) r->SetSharedMaterial(material_);
    // The callback holds a handle, not a bare pointer, so a draw after the tube is gone does
    // nothing.
    r->SetOnDraw([self = Handle<RopeTube>(this)] {
        if (RopeTube* tube = self.Get()) tube->Rebuild();
    });
}

void RopeTube::OnDestroy() {
    if (MeshRenderer* r = renderer_.Get()) r->SetOnDraw(nullptr);
}

void RopeTube::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    if (MeshRenderer* r = renderer_.Get()) r->SetSharedMaterial(material_);
}

void RopeTube::Follow() {
    const Rope* rope = GetGameObject().GetComponent<Rope>();
    if (!rope) return;
    const std::vector<glm::vec3>& points = rope->ParticlePositions();
    if (points == followed_ && rope->Radius() == followedRadius_) return;
    followed_ = points;
    followedRadius_ = rope->Radius();
    // The mesh is drawn with this object's transform: the particles in its frame.
    const glm::mat4 toLocal = GetTransform().WorldToLocal();
    local_.clear();
    Bounds box;
    for (const glm::vec3& p : points) {
        local_.push_back(glm::vec3(toLocal * glm::vec4(p, 1.0f)));
        box.Encapsulate(local_.back());
    }
    // The box holds only particle centres; the margin makes room for the tube's thickness and for
    // the curve bulging past them.
    if (!box.empty) box.Expand(2.0f * followedRadius_);
    mesh_->SetLocalBounds(box);
    stale_ = true;
}

void RopeTube::Rebuild() {
    Follow();
    // An earlier Follow, such as the one after settling, may have set the flag, so it is tested
    // even when this call found no change.
    if (!stale_) return;
    stale_ = false;
    SmoothPath(local_, subdivisions_, smooth_);
    BuildTube(*mesh_, smooth_, {.radius = followedRadius_, .sides = sides_, .caps = true});
}

}  // namespace engine
