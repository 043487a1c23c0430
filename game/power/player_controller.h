#pragma once
// The drag controller: on touch start it picks the plug under the finger (pulling it out of its
// socket), carries it over the floor within its cable's reach while the finger moves, tilted by
// the side its pins face, and on release hands it to the acceptance rule of the nearest socket
// it is over.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "game/feedback/renderer_color_changer.h"
#include "game/services/drag_controller.h"
#include "game/kit/game_event.h"
#include "game/stage_model/direction.h"

class Plug;
class PlugSocket;

class PlayerController : public engine::Component, public flow::IDragController {
public:
    static constexpr float kPickRadius = 1.0f;
    static constexpr float kRayReach = 100.0f;
    static constexpr float kReachSlack = 10.0f;  // added to the cable's MaxDistance
    static constexpr float kFollowRate = 10.0f;  // per second, towards the finger and the tilt
    static constexpr float kVelocityGain = 50.0f;

    // Scene data. The see-through shading is the scene's to give; the drag itself does not use it.
    QuillonUtilities::MaterialShader transparentShader{false, engine::BlendMode::Transparent, false};
    glm::vec3 offset{0.0f, 1.5f, 2.0f};

    // Raised just before a dropped plug is put in a socket (mice listen).
    QuillonUtilities::GameEvent<Plug*> OnPlugIn;
    // A mouse spotted a plug put in during this stage: every later plug-in loses power at once.
    bool IsFoundMouse = false;

    Plug* DraggingPlug() const { return draggingPlug_.Get(); }
    bool IsDraging() const { return isDraging_; }
    float TotalDraggingTime() const { return totalDraggingTime_; }
    glm::vec3 Angle() const { return angle_; }

    // Clears the plug-in listeners, the dragged plug, the dragging time and the mouse flag.
    void Init();
    void ResetForNewStage() override { Init(); }

    // The gesture (the swipe getter's events; public for tests).
    void OnTouchStart(glm::vec2 screen);
    void OnTouching(glm::vec2 screen);
    void OnTouchEnd(glm::vec2 screen);

    // Tilt of a dragged plug's body, and of a dropped one, by the side its pins face (Euler degrees).
    static glm::vec3 DragTilt(Direction direction);
    static glm::vec3 DropTilt(Direction direction);
    // `target` pulled back onto the sphere of `radius` around `centre` when it lies outside.
    static glm::vec3 ClampToReach(glm::vec3 target, glm::vec3 centre, float radius);
    // Where the dragged plug may go: its device, or for an extension's own plug its cable's first
    // end; and how far (the cable's MaxDistance + 10).
    static glm::vec3 ReachCentre(const Plug& plug);
    static float ReachRadius(const Plug& plug);

    // The acceptance rule for a plug just released: true when it was put in a socket.
    bool TryPlugIn(Plug& plug);

protected:
    void Start() override;

private:
    engine::Camera* MainCamera();

    engine::Handle<engine::Camera> mainCamera_;
    engine::Handle<Plug> draggingPlug_;
    bool isDraging_ = false;
    glm::vec3 angle_{90.0f, 0.0f, 90.0f};
    float totalDraggingTime_ = 0.0f;
    QuillonUtilities::ScopedListener startListener_, moveListener_, endListener_;
};
