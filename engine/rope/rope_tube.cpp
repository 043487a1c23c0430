#include "engine/rope/rope_tube.h"

#include "engine/core/game_object.h"
#include "engine/render/tube_mesh.h"
#include "engine/rope/rope.h"

namespace engine {

void RopeTube::Awake() {
    MeshRenderer* r = GetGameObject().GetComponent<MeshRenderer>();
    if (!r) r = &GetGameObject().AddComponent<MeshRenderer>();
    renderer_ = r;
    r->SetMesh(mesh_);
    if (material_) r->SetSharedMaterial(material_);
}

void RopeTube::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    if (MeshRenderer* r = renderer_.Get()) r->SetSharedMaterial(material_);
}

void RopeTube::Rebuild() {
    const Rope* rope = GetGameObject().GetComponent<Rope>();
    if (!rope) return;
    const std::vector<glm::vec3>& points = rope->ParticlePositions();
    if (points == drawn_ && rope->Radius() == drawnRadius_) return;
    drawn_ = points;
    drawnRadius_ = rope->Radius();
    // The mesh is drawn with this object's transform: hand it the particles in its frame.
    const Transform& t = GetTransform();
    std::vector<glm::vec3> local;
    local.reserve(points.size());
    for (const glm::vec3& p : points) local.push_back(t.InverseTransformPoint(p));
    BuildTube(*mesh_, local, {.radius = drawnRadius_, .sides = sides_, .caps = true});
}

}  // namespace engine
