#pragma once
// Building blocks of the designer's templates: toy-like parts made of the renderer's procedural
// meshes. A ToyKit is made once per template catalog and shared by its factories, so every
// instance of a template draws with the same meshes and materials (one batch per material).
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

class MyRope;

namespace engine {
class GameObject;
}

namespace toy {

std::shared_ptr<engine::Material> Paint(glm::vec4 color, std::string name);

// A child of `parent` drawing `mesh` with `material` at a local pose.
engine::GameObject& Part(engine::GameObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                         glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));
// An empty child at a local position.
engine::GameObject& Point(engine::GameObject& parent, std::string name, glm::vec3 position);
// The cable of a device: "Cable" with its rope, starting at "CablePoint", both at `from` under root.
MyRope& Cable(engine::GameObject& root, glm::vec3 from);

struct ToyKit {
    ToyKit();

    // Surfaces.
    std::shared_ptr<engine::Material> white, cream, dark, screen, steel, chrome, red, orange, glass, slot, shadow, wallTop;
    std::shared_ptr<engine::Mesh> quad;

    // A soft contact shadow on the floor (at `centre`, in the parent's frame) under an object of
    // this footprint (x by z).
    void Shadow(engine::GameObject& parent, float width, float depth, glm::vec3 centre = glm::vec3(0.0f)) const;
};

}  // namespace toy
