#pragma once
// A strip of points drawn as a flat ribbon that always faces the camera, `width` world units wide,
// coloured from StartColor at the first point to EndColor at the last (by length along the line;
// alpha blends). The width likewise runs from StartWidth to EndWidth.
//
//   auto& line = object.AddComponent<engine::LineRenderer>();
//   line.SetPositions({{0, 0, 0}, {1, 0, 2}, {2, 0, 2}});
//   line.SetWidth(0.1f);
//   line.SetColors({1, 0.8f, 0, 1}, {1, 0.8f, 0, 0.2f});
//
// Points are world positions by default; with SetUseWorldSpace(false) they are in the object's
// local frame. The material (optional) multiplies the colours; without one lines are unlit.
// Lines are drawn with the transparent objects, after everything opaque.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::size_t PositionCount() const { return points_.size(); }
    // Grows with copies of the last point (or the origin), or drops points from the end.
    void SetPositionCount(std::size_t count);
    glm::vec3 GetPosition(std::size_t index) const { return index < points_.size() ? points_[index] : glm::vec3(0.0f); }
    void SetPosition(std::size_t index, glm::vec3 point);
    const std::vector<glm::vec3>& Positions() const { return points_; }
    void SetPositions(std::vector<glm::vec3> points) { points_ = std::move(points); }

    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    float StartWidth() const { return startWidth_; }
    float EndWidth() const { return endWidth_; }
    void SetWidth(float width) { startWidth_ = endWidth_ = width; }
    void SetWidths(float start, float end) { startWidth_ = start, endWidth_ = end; }
    glm::vec4 StartColor() const { return startColor_; }
    glm::vec4 EndColor() const { return endColor_; }
    void SetColor(glm::vec4 color) { startColor_ = endColor_ = color; }
    void SetColors(glm::vec4 start, glm::vec4 end) { startColor_ = start, endColor_ = end; }

    // The points in world space.
    std::vector<glm::vec3> WorldPositions() const;
    Bounds WorldBounds() const override;

private:
    std::vector<glm::vec3> points_;
    bool useWorldSpace_ = true;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    glm::vec4 startColor_{1.0f};
    glm::vec4 endColor_{1.0f};
};

}  // namespace engine
