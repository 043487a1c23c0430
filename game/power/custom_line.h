#pragma once
// A poly-line kept as a list of points and handed to the line renderer on the same object (the
// laser's beam, the finger's trail). Points are in the renderer's space (world or local, as the
// renderer is set up).
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/line_renderer.h"
#include "game/kit/game_event.h"

// The line's colours from its first point to its last.
struct LineGradient {
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
};

class CustomLine : public engine::Component {
public:
    int PointCount() const { return static_cast<int>(positionList_.size()); }
    // The zero vector when the line is empty, without a warning.
    glm::vec3 FirstPoint() const { return GetPoint(0, false); }
    glm::vec3 LastPoint() const { return GetPoint(PointCount() - 1, false); }
    // The zero vector for an index outside the list (with the warning when isAlert).
    glm::vec3 GetPoint(int index, bool isAlert = true) const;
    // 0 <= index < count; otherwise, with isAlert, logs "out of range of line :<name> index = <i>".
    bool IsAvailableIndex(int index, bool isAlert = true) const;

    void AddFirstPoint(glm::vec3 point, bool isRefresh = true, bool callEvent = true);
    void AddLastPoint(glm::vec3 point, bool isRefresh = true, bool callEvent = true);
    // An invalid index logs the warning and changes nothing.
    void RemovePoint(int index, bool isRefresh = true);
    void RemoveFirstPoint(bool isRefresh = true) { RemovePoint(0, isRefresh); }
    void RemoveLastPoint(bool isRefresh = true) { RemovePoint(PointCount() - 1, isRefresh); }
    void RemoveAll(bool isRefresh = true);
    void ChangePoint(int index, glm::vec3 point, bool isRefresh = true);
    // Gives the line renderer the list's count and points.
    void Refresh();
    std::vector<glm::vec3> GetPoints() const { return positionList_; }
    // Sum of the distances between consecutive points.
    float Length() const;

    glm::vec4 Color() const;
    void SetColor(glm::vec4 start, glm::vec4 end);
    void SetColor(const LineGradient& gradient) { SetColor(gradient.startColor, gradient.endColor); }
    float Alpha() const { return Color().a; }
    // Keeps the colours.
    void SetAlpha(float start, float end);
    float Width() const;
    void SetWidth(float start, float end);

    engine::LineRenderer* GetLineRenderer() const { return lineRenderer_.Get(); }

    // (previous first point, new point) and (previous last point, new point).
    QuillonUtilities::GameEvent<glm::vec3, glm::vec3> OnAddFirstPoint;
    QuillonUtilities::GameEvent<glm::vec3, glm::vec3> OnAddLastPoint;

protected:
    // Takes the object's line renderer (adding one when it has none).
    void Awake() override;

private:
    engine::LineRenderer* Renderer();

    engine::Handle<engine::LineRenderer> lineRenderer_;
    std::vector<glm::vec3> positionList_;
};
