#pragma once
// Triangle geometry on the CPU. The renderer uploads a mesh when it first draws it and again after
// each change (the version counts changes), so a mesh rebuilt every frame (a cable's tube) costs
// one upload per frame and nothing else. Meshes are shared between renderers by shared_ptr.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/bounds.h"

namespace engine {

struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // Replaces the whole geometry. Normals and uvs may be empty (zero normals, zero uvs) or have one
    // entry per position; indices are triangles. One sub-mesh covering every index is made.
    void Set(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
             std::vector<std::uint32_t> indices);
    // Several materials: the renderer draws sub-mesh i with its material i.
    void SetSubMeshes(std::vector<SubMesh> subMeshes);
    void Clear();

    const std::vector<glm::vec3>& Positions() const { return positions_; }
    const std::vector<glm::vec3>& Normals() const { return normals_; }
    const std::vector<glm::vec2>& Uvs() const { return uvs_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
    std::size_t VertexCount() const { return positions_.size(); }
    // The local box around every position.
    const Bounds& LocalBounds() const { return bounds_; }
    // Replaces the box alone, until the next change of geometry: a mesh whose geometry is filled
    // only when drawn keeps its box current for the visibility probe this way.
    void SetLocalBounds(const Bounds& bounds) { bounds_ = bounds; }
    // Increases with every change; the renderer re-uploads when it differs from what it holds.
    std::uint64_t Version() const { return version_; }

private:
    std::string name_;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<std::uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

// Builds a mesh step by step; the procedural shapes use it.
class MeshBuilder {
public:
    std::uint32_t AddVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Two triangles a-b-c, a-c-d (corners in winding order).
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    std::uint32_t VertexCount() const { return static_cast<std::uint32_t>(positions_.size()); }
    void Reserve(std::size_t vertices, std::size_t indices);
    void Clear();
    // Moves the geometry into `mesh` (keeping this builder's storage for reuse is not promised).
    void Build(Mesh& mesh);
    std::shared_ptr<Mesh> Build(std::string name);

private:
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
