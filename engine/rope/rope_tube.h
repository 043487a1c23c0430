#pragma once
// Draws the Rope on its object as a round tube of the rope's radius: a MeshRenderer on the same
// object whose mesh is rebuilt along the particles after each frame's updates (late update), when
// they have moved. Assumes the rope's object is not scaled.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

class Rope;

class RopeTube : public Component {
public:
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    // Takes effect at once.
    void SetMaterial(std::shared_ptr<Material> material);
    int Sides() const { return sides_; }
    void SetSides(int sides) { sides_ = sides < 3 ? 3 : sides; }
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    // Rebuilds the tube now (late update does it every frame).
    void Rebuild();

protected:
    void Awake() override;
    void LateUpdate() override { Rebuild(); }

private:
    Handle<MeshRenderer> renderer_;
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>("rope");
    std::shared_ptr<Material> material_;
    int sides_ = 8;
    std::vector<glm::vec3> drawn_;  // world points of the last build
    float drawnRadius_ = -1.0f;
};

}  // namespace engine
