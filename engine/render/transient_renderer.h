#pragma once
// A renderer whose geometry is made afresh for each frame from the camera's point of view
// (camera-facing billboards such as particles). The draw list asks it for its triangles, in world
// space, and draws them with the transparent objects (far to near by the centre of WorldBounds),
// seen from either side, with the renderer's first material (or the default line material).
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace engine {

class Camera;

class TransientRenderer : public Renderer {
public:
    // Appends this frame's triangles to the frame's shared geometry: indices are positions in the
    // whole of `vertices`, so they start at its size on entry. Must not change the scene.
    virtual void AppendGeometry(const Camera& camera, std::vector<TransientVertex>& vertices, std::vector<std::uint32_t>& indices) const = 0;
};

}  // namespace engine
