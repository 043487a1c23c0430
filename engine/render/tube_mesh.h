#pragma once
// A round tube along a polyline: cables and ropes. Rebuild it into the same Mesh whenever the
// points move (once per frame is fine; the renderer uploads each changed mesh once).
//
//   auto mesh = std::make_shared<engine::Mesh>("cable");
//   engine::BuildTube(*mesh, points, {.radius = 0.08f});
//   renderer.SetMesh(mesh);   // then, every frame: BuildTube(*mesh, newPoints, options);
//
// Points are in the local frame of the object whose renderer draws the mesh (pass world points
// and leave that object at the origin unrotated to draw in world space). The cross-sections are
// carried along the line without twisting; points closer together than 1e-5 are merged. Fewer
// than two distinct points give an empty mesh.
#include <span>

#include <glm/vec3.hpp>

#include "engine/render/mesh.h"

namespace engine {

struct TubeOptions {
    float radius = 0.1f;
    int sides = 8;        // vertices around; at least 3
    bool caps = true;     // close both ends with a flat disc
};

void BuildTube(Mesh& mesh, std::span<const glm::vec3> points, const TubeOptions& options = {});

}  // namespace engine
