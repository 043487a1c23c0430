#pragma once
// A powered sliding door: two panels that slide apart while it has power and close again when it
// loses it; a box blocks the doorway while it is closed. It never holds up the stage. A walking
// mouse stops in front of its panels.
#include "engine/core/handle.h"
#include "engine/physics/primitive_colliders.h"
#include "game/devices/no_battery_object.h"

class AutomaticDoor : public NoBatteryObject {
public:
    static constexpr float kSlideSeconds = 0.5f;

    // Scene data.
    engine::Handle<engine::GameObject> left, right;
    engine::Handle<engine::BoxCollider> closeCollision;
    float openPositionX = 8.25f;

    float closePositionX() const { return closePositionX_; }
    std::string_view Kind() const override { return "AutomaticDoor"; }

    void Init() override;
    void OnConnected() override;
    void OnDisconnected() override;

protected:
    void Awake() override;

private:
    // Slides the panels to -x (left) and +x (right); at once when the door is not active.
    void SlideTo(float x, bool closeAfter);
    void Place(float leftX, float rightX);
    static engine::Routine Slide(AutomaticDoor& door, float x, bool closeAfter);

    float closePositionX_ = 0.0f;
};
