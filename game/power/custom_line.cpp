/*
 * Edits a list of points and copies it to a line renderer. The list is the source: an edit changes
 * it first, an added point then raises its event, and the renderer is refreshed last. Passing
 * false for isRefresh lets several edits share one Refresh at the end. Colours and widths are not
 * kept here but read from and written to the renderer.
 */
#include "game/power/custom_line.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

void CustomLine::Awake() { Renderer(); }

engine::LineRenderer* CustomLine::Renderer() {
    // Fills the handle when it is empty. The const getters read the handle alone, so they answer
    // their defaults until this has run.
    if (!lineRenderer_) {
        engine::LineRenderer* r = GetGameObject().GetComponent<engine::LineRenderer>();
        lineRenderer_ = r ? r : &GetGameObject().AddComponent<engine::LineRenderer>();
    }
    return lineRenderer_.Get();
}

bool CustomLine::IsAvailableIndex(int index, bool isAlert) const {
    // With 3 points, 0 to 2 pass. On an empty list LastPoint and RemoveLastPoint ask for -1, which
    // fails here.
    const bool ok = index >= 0 && index < PointCount();
    if (!ok && isAlert) {
        engine::Log::Warning("out of range of line :" + GetGameObject().Name() + " index = " + std::to_string(index));
    }
    return ok;
}

glm::vec3 CustomLine::GetPoint(int index, bool isAlert) const {
    if (!IsAvailableIndex(index, isAlert)) return glm::vec3(0.0f);
    return positionList_[static_cast<std::size_t>(index)];
}

void CustomLine::AddFirstPoint(glm::vec3 point, bool isRefresh, bool callEvent) {
    // Read before the insert, after which FirstPoint would be the new point. On an empty list
    // listeners receive the zero vector as the previous point.
    const glm::vec3 previous = FirstPoint();
    positionList_.insert(positionList_.begin(), point);
    // Listeners find the point already in the list, but the renderer does not have it until the
    // refresh below.
    if (callEvent) OnAddFirstPoint.Raise(previous, point);
    if (isRefresh) Refresh();
}

void CustomLine::AddLastPoint(glm::vec3 point, bool isRefresh, bool callEvent) {
    // Read before the append, for the same reason as in AddFirstPoint.
    const glm::vec3 previous = LastPoint();
    positionList_.push_back(point);
    if (callEvent) OnAddLastPoint.Raise(previous, point);
    if (isRefresh) Refresh();
}

void CustomLine::RemovePoint(int index, bool isRefresh) {
    if (!IsAvailableIndex(index)) return;
    positionList_.erase(positionList_.begin() + index);
    if (isRefresh) Refresh();
}

void CustomLine::RemoveAll(bool isRefresh) {
    positionList_.clear();
    if (isRefresh) Refresh();
}

void CustomLine::ChangePoint(int index, glm::vec3 point, bool isRefresh) {
    if (!IsAvailableIndex(index)) return;
    positionList_[static_cast<std::size_t>(index)] = point;
    if (isRefresh) Refresh();
}

void CustomLine::Refresh() {
    if (engine::LineRenderer* r = Renderer()) {
        // An empty list sets the count to 0, which is how RemoveAll clears the drawn line.
        r->SetPositionCount(positionList_.size());
        r->SetPositions(positionList_);
    }
}

float CustomLine::Length() const {
    float length = 0.0f;
    // Starts at the second point, so a list of none or one has length 0. The points (0,0,0),
    // (3,0,0), (3,4,0) give 3 + 4 = 7.
    for (std::size_t i = 1; i < positionList_.size(); ++i) length += glm::distance(positionList_[i - 1], positionList_[i]);
    return length;
}

glm::vec4 CustomLine::Color() const {
    const engine::LineRenderer* r = lineRenderer_.Get();
    // Reports the start colour only, so Alpha is the start alpha too; without a renderer it is
    // opaque white.
    return r ? r->StartColor() : glm::vec4(1.0f);
}

void CustomLine::SetColor(glm::vec4 start, glm::vec4 end) {
    if (engine::LineRenderer* r = Renderer()) r->SetColors(start, end);
}

void CustomLine::SetAlpha(float start, float end) {
    engine::LineRenderer* r = Renderer();
    if (!r) return;
    // The renderer takes whole colours as a pair, so both are read back and only their alpha is
    // replaced.
    glm::vec4 a = r->StartColor();
    glm::vec4 b = r->EndColor();
    a.a = start;
    b.a = end;
    r->SetColors(a, b);
}

float CustomLine::Width() const {
    const engine::LineRenderer* r = lineRenderer_.Get();
    // Only the start width is reported, even when the two ends differ.
    return r ? r->StartWidth() : 0.0f;
}

void CustomLine::SetWidth(float start, float end) {
    if (engine::LineRenderer* r = Renderer()) r->SetWidths(start, end);
}
