#pragma once
// The view of the stage: the camera's field of view, the rig's angle and the camera's distance
// along the rig's local Z. The camera is a child of the rig that carries these settings.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

class CameraSettings : public engine::Component {
public:
    // The game's view of the room: looking down at it from behind, at this angle.
    static constexpr float kRoomAngleX = 58.0f;  // degrees

    float angleX = 0.0f;  // degrees
    float distanceZ = 10.0f;
    float fieldOfView = 60.0f;  // degrees

    void SetCamera(engine::GameObject* camera) { camera_ = camera; }
    engine::GameObject* Camera() const { return camera_.Get(); }

    // Applies the three values: field of view, rig rotation (angleX, current Y, current Z), and the
    // camera's local Z (keeping X and Y).
    void Refresh();

private:
    engine::Handle<engine::GameObject> camera_;
};
