#pragma once
// Axis-aligned boxes and the camera frustum test behind the visibility probe.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool empty = true;  // no point yet

    static Bounds FromCenterSize(glm::vec3 center, glm::vec3 size);
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    void Encapsulate(glm::vec3 point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount);  // grows every side by amount / 2, like a size increase
    bool Contains(glm::vec3 point) const;
    // The world box around this local box carried by `matrix` (all eight corners).
    Bounds Transformed(const glm::mat4& matrix) const;
};

// The six planes of a view volume, normals pointing inwards, taken from a GL clip matrix
// (projection * view): left, right, bottom, top, near, far.
class Frustum {
public:
    explicit Frustum(const glm::mat4& clipFromWorld);
    // True when the box is at least partly inside (a box straddling a plane counts as inside).
    bool Intersects(const Bounds& box) const;
    bool Contains(glm::vec3 point) const;

private:
    std::array<glm::vec4, 6> planes_;
};

}  // namespace engine
