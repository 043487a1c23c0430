/*
 * Gives the mesh's box in world space, transforming it again only when the matrix or the local box
 * has changed.
 */
#include "engine/render/mesh_renderer.h"

#include <cstring>

#include "engine/core/transform.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh_(std::move(mesh)) {
    SetSharedMaterial(std::move(material));
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh_) return {};
    const glm::mat4 matrix = GetTransform().LocalToWorld();
    const Bounds& local = mesh_->LocalBounds();
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // The inputs themselves are compared, so SetMesh, SetLocalBounds and a moved transform need
    // not reset the memo. Comparing bytes treats 0.0 and -0.0 as different, which costs only a
    // recomputation.
    if (!bounds_.valid || !same(bounds_.matrix, matrix) || !same(bounds_.local.min, local.min) || !same(bounds_.local.max, local.max) ||
        bounds_.local.empty != local.empty) {
        bounds_ = {true, matrix, local, local.Transformed(matrix)};
    }
    return bounds_.world;
}

}  // namespace engine
