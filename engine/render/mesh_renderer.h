#pragma once
// Draws a mesh with the object's transform:
//   auto& r = object.AddComponent<engine::MeshRenderer>(engine::shapes::Box({1, 1, 1}), material);
#include <memory>

#include <glm/mat4x4.hpp>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    Bounds WorldBounds() const override;

private:
    std::shared_ptr<Mesh> mesh_;
    // The last bounds worked out, and what from: the same bits give the same bounds.
    struct BoundsMemo {
        bool valid = false;
        glm::mat4 matrix{1.0f};
        Bounds local;
        Bounds world;
    };
    mutable BoundsMemo bounds_;
};

}  // namespace engine
