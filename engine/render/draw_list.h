#pragma once
// What one frame draws, built on the CPU from the renderers the visibility probe found, before any
// GL call: opaque geometry grouped into batches that share a material and a mesh (one instanced
// draw call each; batches of one material follow each other, materials from near to far by their
// nearest object, so hidden pixels fail the depth test before they are shaded), then transparent
// geometry, lines and camera-facing geometry (transient_renderer.h) one by one from far to near.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_environment.h"

namespace engine {

class Camera;
class Renderer;

struct InstanceData {
    glm::mat4 model;
    glm::mat3 normal;  // inverse transpose of the model's upper 3x3
};

// Geometry made for this frame only (line ribbons); the vertex carries a colour.
struct TransientVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
};

struct MeshBatch {
    const Material* material = nullptr;
    std::shared_ptr<Mesh> mesh;
    SubMesh range;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
};

struct TransparentItem {
    float depth = 0.0f;  // distance along the camera's forward; larger is drawn first
    const Material* material = nullptr;
    // A mesh with one instance, or (mesh null) a range of the transient geometry.
    std::shared_ptr<Mesh> mesh;
    SubMesh range;
    std::uint32_t instance = 0;
};

struct FrameLighting {
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    glm::vec3 lightColor{0.0f};                   // colour times intensity; black without a light
    RenderEnvironment environment;
};

struct DrawList {
    bool hasCamera = false;
    glm::mat4 clipFromWorld{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    FrameLighting lighting;

    std::vector<InstanceData> instances;
    std::vector<MeshBatch> opaque;
    std::vector<TransparentItem> transparent;
    std::vector<TransientVertex> transientVertices;
    std::vector<std::uint32_t> transientIndices;

    // One call per opaque batch and per transparent item.
    std::size_t DrawCalls() const { return opaque.size() + transparent.size(); }
    std::size_t ObjectCount() const;
};

// Builds the list for `camera` from `renderers` (the visible ones, in scene order). Renderers
// without a material use `defaultMaterial`; lines without one use `defaultLineMaterial`.
DrawList BuildDrawList(const std::vector<Handle<Renderer>>& renderers, const Camera* camera, const FrameLighting& lighting,
                       const Material& defaultMaterial, const Material& defaultLineMaterial);

}  // namespace engine
