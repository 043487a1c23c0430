#pragma once
// Procedural meshes, centred on the origin, in the object's local frame (X right, Y up, Z forward).
// Triangles wind so that (b - a) x (c - a) points out of the surface; normals are smooth where
// the shape is round and split at hard edges. UVs run 0..1 over each face or around the shape.
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/mesh.h"

namespace engine::shapes {

// A box of this size.
std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1.0f));
// A box of this size whose edges and corners are rounded with `radius` (clamped to half the
// smallest side) in `segments` steps per quarter circle.
std::shared_ptr<Mesh> RoundedBox(glm::vec3 size, float radius, int segments = 4);
// An upright cylinder (axis Y) with caps.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
// A UV sphere.
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// An upright capsule (axis Y); `height` is the whole length including both half spheres and is
// at least 2 * radius.
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
// A flat rectangle in the XZ plane facing +Y, `size.x` wide and `size.y` deep, in
// `subdivisions` cells per side.
std::shared_ptr<Mesh> Plane(glm::vec2 size = glm::vec2(10.0f), int subdivisions = 1);

}  // namespace engine::shapes
