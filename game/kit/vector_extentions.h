#pragma once
// Conversions between screen/floor 2D vectors and 3D points, and the yaw of a floor direction.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace QuillonUtilities {

class Vec2Extentions {
public:
    // (x, y, 0): a screen position as a 3D point.
    static glm::vec3 ToXYVector3(glm::vec2 v) { return {v.x, v.y, 0.0f}; }
    // (x, 0, y): a floor-plane position.
    static glm::vec3 ToXZVector3(glm::vec2 v) { return {v.x, 0.0f, v.y}; }
};

class Vec3Extentions {
public:
    // The yaw, in degrees about the vertical axis, of the direction's floor-plane part:
    // 0 along +Z, 90 along +X, 180 along -Z, -90 along -X. The height is ignored.
    static float GetAngleXZ(glm::vec3 v);
};

}  // namespace QuillonUtilities
