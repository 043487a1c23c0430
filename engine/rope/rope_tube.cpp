#include "engine/rope/rope_tube.h"

#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/render/bounds.h"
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
    BuildTube(*mesh_, local_, {.radius = followedRadius_, .sides = sides_, .caps = true});
}

}  // namespace engine
