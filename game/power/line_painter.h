#pragma once
// Draws a trail under the finger into the CustomLine on the same object: a touch start clears it,
// each touch move adds the finger's point (in this object's frame) unless it is within
// nearDistanceThreshold of the last one, and the oldest points go while the line is longer than
// maxLineLength. The renderer is refreshed at most once per move.
//
// The touch input reaches it through OnTouchStart / OnTouching / OnTouchEnd (ListenTo subscribes
// them to a touch source's three events), with screen positions of the virtual screen.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "game/kit/game_event.h"
#include "game/power/custom_line.h"

class LinePainter : public engine::Component {
public:
    float MaxLineLength() const { return maxLineLength_; }
    void SetMaxLineLength(float length) { maxLineLength_ = length; }
    float NearDistanceThreshold() const { return nearDistanceThreshold_; }
    void SetNearDistanceThreshold(float distance) { nearDistanceThreshold_ = distance; }
    CustomLine* Line() const { return line_.Get(); }
    bool IsDrawing() const { return isDrawing_; }
    glm::vec3 CameraDistance() const { return cameraDistance_; }

    // Removes all points.
    void Init();
    bool IsNearPoint(glm::vec3 a, glm::vec3 b) const;

    void OnTouchStart(glm::vec2 screen);
    void OnTouching(glm::vec2 screen);
    void OnTouchEnd(glm::vec2 screen);
    // Subscribes the three handlers (for as long as this painter lives).
    void ListenTo(QuillonUtilities::GameEvent<glm::vec2>& touchStart, QuillonUtilities::GameEvent<glm::vec2>& touching,
                  QuillonUtilities::GameEvent<glm::vec2>& touchEnd);

    QuillonUtilities::GameEvent<> OnDrawStart;
    QuillonUtilities::GameEvent<> OnDrawEnd;

protected:
    // Takes the line and the main camera, and the camera's depth to this object.
    void Awake() override;

private:
    float maxLineLength_ = 10.0f;
    float nearDistanceThreshold_ = 0.3f;
    engine::Handle<CustomLine> line_;
    bool isDrawing_ = false;
    engine::Handle<engine::Camera> mainCamera_;
    glm::vec3 cameraDistance_{0.0f};
};
