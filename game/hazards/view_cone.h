#pragma once
// The mouse's drawn sight: a fan on the floor, 45 degrees either side of its object's +Z, whose
// edge is pulled in wherever a wall (or food, dust, a ball: what blocks the mouse's sight) stands
// nearer than the full reach. A ray per spoke, from the mouse's eye height, each frame in which the
// mouse or the physics world moved; the fan is the object's own mesh, so every mouse shows its own.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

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
    // What the last casts saw from: while the cone stands where it stood, shaped as it was, in a
    // world whose colliders have not changed, the rays would hit what they hit.
    struct Cast {
        bool valid = false;
        glm::mat4 pose{1.0f};
        std::uint64_t world = 0;
        float reach = 0, eyeHeight = 0;
        int segments = 0;
        bool operator==(const Cast&) const = default;
    } cast_;
};
