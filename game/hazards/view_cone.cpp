/*
 * Turns a row of raycasts into a flat triangle fan. Awake builds the layer mask and the mesh that
 * Refresh relies on, then draws once; LateUpdate repeats Refresh. Refresh leaves early twice:
 * before casting when pose, shape and physics world are unchanged, and before rebuilding when the
 * measured distances are.
 */
#include "game/hazards/view_cone.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"

void ViewCone::Awake() {
    mask_ = GetScene().Layers().Mask({"Wall", "Food", "Dust", "Ball"});
    mesh_ = std::make_shared<engine::Mesh>("Mouse View Cone");
    if (auto* renderer = GetGameObject().GetComponent<engine::MeshRenderer>()) renderer->SetMesh(mesh_);
    Refresh();
}

void ViewCone::Refresh() {
    // With no segments the angle formula below would divide by zero.
    if (!mesh_ || segments < 1) return;
    const engine::Transform& t = GetTransform();
    const glm::vec3 origin = t.Position() + glm::vec3(0, eyeHeight, 0);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(GetScene());
    const Cast now{true, t.LocalToWorld(), world.ChangeCount(), reach, eyeHeight, segments};
    if (now == cast_ && mesh_->VertexCount() > 0) return;
    cast_ = now;
    // One more spoke than segments, each starting at full reach, so a ray that hits nothing needs
    // no write.
    std::vector<float> spokes(static_cast<std::size_t>(segments) + 1, reach);
    for (int i = 0; i <= segments; ++i) {
        // With 18 segments the spokes stand 5 degrees apart: i = 0 gives -45, 9 gives 0, 18 gives
        // +45.
        const float a = glm::radians(-kHalfAngle + 2.0f * kHalfAngle * static_cast<float>(i) / static_cast<float>(segments));
        glm::vec3 along = t.TransformDirection({std::sin(a), 0, std::cos(a)});
        // Flattened so that a tilted body still looks level; a spoke left with no horizontal
        // direction keeps the full reach.
        along.y = 0;
        if (glm::length(along) < 1e-5f) continue;
        engine::RaycastHit hit;
        if (world.Raycast(engine::Ray{origin, glm::normalize(along)}, &hit, reach, mask_, engine::QueryTriggers::Ignore)) {
            spokes[static_cast<std::size_t>(i)] = hit.distance;
        }
    }
    // Standing still before the same walls, the fan stays as it is.
    if (spokes == spokes_ && mesh_->VertexCount() > 0) return;
    spokes_ = std::move(spokes);
    std::vector<glm::vec3> positions{{0, 0, 0}};
    std::vector<glm::vec3> normals{{0, 1, 0}};
    std::vector<glm::vec2> uvs{{0.5f, 0}};
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::radians(-kHalfAngle + 2.0f * kHalfAngle * static_cast<float>(i) / static_cast<float>(segments));
        const float d = spokes_[static_cast<std::size_t>(i)];
        positions.push_back(glm::vec3(std::sin(a), 0, std::cos(a)) * d);
        normals.push_back({0, 1, 0});
        // A spoke cut to 4.5 of 9 ends at v = 0.5, so the texture is cropped there, not squeezed.
        uvs.push_back({static_cast<float>(i) / static_cast<float>(segments), d / reach});
    }
    std::vector<std::uint32_t> indices;
    // Each triangle is listed in both windings, so the fan has a front on either side; 18 segments
    // make 108 indices.
    for (std::uint32_t i = 1; i <= static_cast<std::uint32_t>(segments); ++i) indices.insert(indices.end(), {0, i, i + 1, 0, i + 1, i});
    mesh_->Set(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
}
