#include "engine/rope/rope_tube.h"

#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/core/bounds.h"
#include "engine/render/tube_mesh.h"
#include "engine/rope/rope.h"

namespace engine {

void RopeTube::Awake() {
    MeshRenderer* r = GetGameObject().GetComponent<MeshRenderer>();
    if (!r) r = &GetGameObject().AddComponent<MeshRenderer>();
    renderer_ = r;
    r->SetMesh(mesh_);
    if (material_) r->SetSharedMaterial(material_);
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
    if (!box.empty) box.Expand(2.0f * followedRadius_);
    mesh_->SetLocalBounds(box);
    stale_ = true;
}

void RopeTube::Rebuild() {
    Follow();
    if (!stale_) return;
    stale_ = false;
    // A uniform Catmull-Rom spline through the particles: it passes through
    // every particle, and the end segments take their missing neighbour mirrored.
    smooth_.clear();
    const std::size_t n = local_.size();
    if (n < 3 || subdivisions_ <= 1) {
        smooth_ = local_;
    } else {
        const auto at = [&](std::ptrdiff_t i) {
            if (i < 0) return 2.0f * local_[0] - local_[1];
            if (i >= static_cast<std::ptrdiff_t>(n)) return 2.0f * local_[n - 1] - local_[n - 2];
            return local_[static_cast<std::size_t>(i)];
        };
        smooth_.reserve((n - 1) * static_cast<std::size_t>(subdivisions_) + 1);
        for (std::size_t k = 0; k + 1 < n; ++k) {
            const auto i = static_cast<std::ptrdiff_t>(k);
            const glm::vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
            for (int s = 0; s < subdivisions_; ++s) {
                const float t = static_cast<float>(s) / static_cast<float>(subdivisions_);
                const float t2 = t * t, t3 = t2 * t;
                smooth_.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 + (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
            }
        }
        smooth_.push_back(local_[n - 1]);
    }
    BuildTube(*mesh_, smooth_, {.radius = followedRadius_, .sides = sides_, .caps = true});
}

}  // namespace engine
