/*
 * Turns screen touches into points of a line in this object's local frame. Awake finds or adds the
 * line and measures the camera depth that OnTouching needs to place a screen point in the world. A
 * touch start opens the drawing state, moves add points only while it is open, and a touch end
 * closes it but leaves the trail until the next start or Init.
 */
#include "game/power/line_painter.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

void LinePainter::Awake() {
    CustomLine* line = GetGameObject().GetComponent<CustomLine>();
    line_ = line ? line : &GetGameObject().AddComponent<CustomLine>();
    mainCamera_ = engine::Camera::Main(GetScene());
    if (engine::Camera* camera = mainCamera_.Get()) {
        // The depth is measured along world Z and only once: with the camera at z -10 and this
        // object at z 0 it is 10. Moving either of them along Z later does not update it.
        const float depth = GetTransform().Position().z - camera->GetTransform().Position().z;
        cameraDistance_ = glm::vec3(0, 0, 1) * depth;
    } else {
        engine::Log::Warning("line painter " + GetGameObject().Name() + " found no main camera; it cannot draw");
    }
}

void LinePainter::Init() {
    if (CustomLine* line = line_.Get()) line->RemoveAll();
}

bool LinePainter::IsNearPoint(glm::vec3 a, glm::vec3 b) const { return glm::distance(a, b) < nearDistanceThreshold_; }

void LinePainter::OnTouchStart(glm::vec2) {
    if (CustomLine* line = line_.Get()) line->RemoveAll();
    isDrawing_ = true;
    OnDrawStart.Raise();
}

void LinePainter::OnTouching(glm::vec2 screen) {
    CustomLine* line = line_.Get();
    engine::Camera* camera = mainCamera_.Get();
    if (!isDrawing_ || !line || !camera) return;
    // The depth goes in as the screen point's z, which tells the camera how far in front of it the
    // world point lies.
    const glm::vec3 world = camera->ScreenToWorldPoint(glm::vec3(screen, 0.0f) + cameraDistance_);
    const glm::vec3 point = GetTransform().InverseTransformPoint(world);
    if (line->PointCount() == 0) {
        line->AddLastPoint(point);
        return;
    }
    // Skipping close points keeps a resting finger from piling up points; one exactly at the
    // threshold is still added.
    if (IsNearPoint(line->LastPoint(), point)) return;
    // The false here and in the trimming loop holds back the refresh, so one move that adds a
    // point and drops several rebuilds the line once, below.
    line->AddLastPoint(point, false);
    while (line->Length() > maxLineLength_) line->RemoveFirstPoint(false);
    line->Refresh();
}

void LinePainter::OnTouchEnd(glm::vec2) {
    isDrawing_ = false;
    OnDrawEnd.Raise();
}

void LinePainter::ListenTo(QuillonUtilities::GameEvent<glm::vec2>& touchStart, QuillonUtilities::GameEvent<glm::vec2>& touching,
                           QuillonUtilities::GameEvent<glm::vec2>& touchEnd) {
    touchStart.Add(*this, [this](glm::vec2 p) { OnTouchStart(p); });
    touching.Add(*this, [this](glm::vec2 p) { OnTouching(p); });
    touchEnd.Add(*this, [this](glm::vec2 p) { OnTouchEnd(p); });
}
