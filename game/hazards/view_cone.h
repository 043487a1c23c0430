#pragma once
// The mouse's drawn sight: a fan on the floor, 45 degrees either side of its object's +Z, whose
// edge is pulled in wherever a wall (or food, dust, a ball: what blocks the mouse's sight) stands
// nearer than the full reach. Each frame a ray per spoke, from the mouse's eye height; the fan is
// the object's own mesh, so every mouse shows its own.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

class ViewCone : public engine::Component {
public:
    static constexpr float kHalfAngle = 45.0f;

    // Scene data.
    float reach = 9.0f;
    int segments = 18;
    float eyeHeight = 0.5f;  // the rays leave this high above the fan

    // The distance of each spoke's edge from the apex, left to right, as last drawn.
    const std::vector<float>& Spokes() const { return spokes_; }
    // Casts the spokes and rebuilds the fan now (each frame does it too).
    void Refresh();

protected:
    void Awake() override;
    void LateUpdate() override { Refresh(); }

private:
    std::shared_ptr<engine::Mesh> mesh_;
    std::vector<float> spokes_;
    std::uint32_t mask_ = 0;
};
