#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh_(std::move(mesh)) {
    SetSharedMaterial(std::move(material));
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh_) return {};
    return mesh_->LocalBounds().Transformed(GetTransform().LocalToWorld());
}

}  // namespace engine
