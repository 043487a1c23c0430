#pragma once
// A punching hand on an extending arm: with power the arm stretches the hand out by one block's
// width (shoving a magnet block it meets), without power it pulls it back. It never holds up the
// stage.
#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/physics/rigid_body.h"
#include "game/devices/no_battery_object.h"
#include "game/feedback/renderer_color_changer.h"

class Pusher : public NoBatteryObject {
public:
    static constexpr float kHandSpeed = 10.0f;

    // Scene data.
    engine::Handle<engine::GameObject> handTransform;    // the hand
    engine::Handle<engine::GameObject> exHandTransform;  // the arm that stretches along local x
    float blockSize = 3.0f;
    engine::Handle<QuillonUtilities::RendererColorChanger> colorChanger;

    glm::vec3 DefaultHandPosition() const { return defaultHandPosition_; }
    std::string_view Kind() const override { return "Pusher"; }

    void Init() override;
    void OnConnected() override;
    void OnDisconnected() override;

protected:
    void Awake() override;

private:
    void SetTags(std::string_view tag);
    static engine::Routine MoveHand(Pusher& pusher, float targetX, bool restoreTag);

    glm::vec3 defaultHandPosition_{0.0f};
};
