#pragma once
// Draws the Rope on its object as a round tube of the rope's radius: a MeshRenderer on the same
// object whose mesh follows a smooth curve through the particles (a Catmull-Rom spline, each
// segment cut in up to Subdivisions pieces where it bends), so a cable reads as a round cord, not
// a chain of sticks. After each frame's updates (late update) the tube notes
// whether they moved and keeps the mesh's box around them; the tube itself is rebuilt only when a
// frame is drawn (the renderer's draw callback), so headless runs never build it. Assumes the
// rope's object is not scaled.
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

// A uniform Catmull-Rom spline through `points` (each one on it; the end segments take their
// missing neighbour mirrored), with up to `maxPieces` pieces between two points: as many as the
// curve's turn there needs, one where it runs straight. Fewer than three points, or one piece,
// give the points themselves.
void SmoothPath(const std::vector<glm::vec3>& points, int maxPieces, std::vector<glm::vec3>& out);

class RopeTube : public Component {
public:
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    // Takes effect at once.
    void SetMaterial(std::shared_ptr<Material> material);
    int Sides() const { return sides_; }
    void SetSides(int sides) {
        sides_ = sides < 3 ? 3 : sides;
        stale_ = true;
    }
    int Subdivisions() const { return subdivisions_; }
    void SetSubdivisions(int pieces) {
        subdivisions_ = pieces < 1 ? 1 : pieces;
        stale_ = true;
    }
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    // Brings the tube up to the particles now (drawing does it when needed).
    void Rebuild();
    // Takes the particles and keeps the mesh's box around them (each late update does it; a tube
    // made during a frame has had none before that frame is drawn).
    void Follow();

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override { Follow(); }

private:
    Handle<MeshRenderer> renderer_;
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>("rope");
    std::shared_ptr<Material> material_;
    int sides_ = 12;
    int subdivisions_ = 4;
    std::vector<glm::vec3> smooth_;  // the curve the tube is built along

    std::vector<glm::vec3> followed_;  // world points last taken
    float followedRadius_ = -1.0f;
    std::vector<glm::vec3> local_;  // the same in this object's frame
    bool stale_ = true;             // the mesh lags behind local_
};

}  // namespace engine
