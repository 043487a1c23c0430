/*
 * Checks geometry on its way into a Mesh, and gathers it piece by piece in MeshBuilder. Set drops
 * mismatched attributes and leftover indices but empties the mesh over an index out of range, so
 * the stored vertex arrays have equal lengths and each index names a vertex. MeshBuilder tests
 * nothing itself: its indices are first checked when Build hands the arrays to Set.
 */
#include "engine/render/mesh.h"

#include "engine/core/log.h"

namespace engine {

void Mesh::Set(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
               std::vector<std::uint32_t> indices) {
    const std::size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) {
        Log::Warning("mesh " + name_ + ": " + std::to_string(normals.size()) + " normals for " + std::to_string(n) + " positions; normals dropped");
        normals.clear();
    }
    if (!uvs.empty() && uvs.size() != n) {
        Log::Warning("mesh " + name_ + ": " + std::to_string(uvs.size()) + " uvs for " + std::to_string(n) + " positions; uvs dropped");
        uvs.clear();
    }
    if (indices.size() % 3 != 0) {
        Log::Warning("mesh " + name_ + ": index count " + std::to_string(indices.size()) + " is not whole triangles; the rest is dropped");
        // With 7 indices, 7 % 3 = 1 is taken off and two triangles remain.
        indices.resize(indices.size() - indices.size() % 3);
    }
    for (std::uint32_t i : indices) {
        if (i >= n) {
            Log::Error("mesh " + name_ + ": index " + std::to_string(i) + " past the " + std::to_string(n) + " vertices; mesh left empty");
            // Clear also raises the version, so a copy uploaded from the old geometry no longer
            // counts as current.
            Clear();
            return;
        }
    }
    // Missing attributes are filled in so that the three vertex arrays can be read with one index.
    if (normals.empty()) normals.assign(n, glm::vec3(0.0f));
    if (uvs.empty()) uvs.assign(n, glm::vec2(0.0f));
    positions_ = std::move(positions);
    normals_ = std::move(normals);
    uvs_ = std::move(uvs);
    indices_ = std::move(indices);
    // Earlier sub-meshes are replaced here, so SetSubMeshes has to be called after Set.
    subMeshes_ = {SubMesh{0, static_cast<std::uint32_t>(indices_.size())}};
    bounds_ = Bounds{};
    for (const auto& p : positions_) bounds_.Encapsulate(p);
    ++version_;
}

void Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
    for (const auto& s : subMeshes) {
        // A 64-bit size_t keeps the sum from wrapping; in 32 bits, 4294967295 + 3 would come to 2
        // and pass. The whole list is checked before the move, so one bad entry rejects it all.
        if (static_cast<std::size_t>(s.firstIndex) + s.indexCount > indices_.size() || s.indexCount % 3 != 0) {
            Log::Error("mesh " + name_ + ": a sub-mesh reaches past the indices; sub-meshes left as they were");
            return;
        }
    }
    subMeshes_ = std::move(subMeshes);
    ++version_;
}

void Mesh::Clear() {
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    indices_.clear();
    subMeshes_.clear();
    bounds_ = Bounds{};
    ++version_;
}

std::uint32_t MeshBuilder::AddVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    positions_.push_back(position);
    normals_.push_back(normal);
    uvs_.push_back(uv);
    // Indices count from 0 within this builder; the first vertex after a Clear or Build is 0
    // again.
    return static_cast<std::uint32_t>(positions_.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // Corners 0, 1, 2, 3 give 0, 1, 2 and 0, 2, 3: both triangles share the diagonal a-c and wind
    // the same way.
    indices_.insert(indices_.end(), {a, b, c, a, c, d});
}

void MeshBuilder::Reserve(std::size_t vertices, std::size_t indices) {
    positions_.reserve(vertices);
    normals_.reserve(vertices);
    uvs_.reserve(vertices);
    indices_.reserve(indices);
}

void MeshBuilder::Clear() {
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    indices_.clear();
}

void MeshBuilder::Build(Mesh& mesh) {
    mesh.Set(std::move(positions_), std::move(normals_), std::move(uvs_), std::move(indices_));
    // A moved-from vector is valid but its contents are unspecified; clearing makes the next shape
    // start empty.
    Clear();
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    Build(*mesh);
    return mesh;
}

}  // namespace engine
