#pragma once
// A powered movie screen: with power it comes down (to height 12) and the projector lights; without
// it goes back up (to 38) and the light goes out. It is the one mechanism that must be powered for
// the stage to be cleared.
#include "engine/core/handle.h"
#include "game/devices/no_battery_object.h"

class MovieScreenObject : public NoBatteryObject {
public:
    static constexpr float kDownY = 12.0f;
    static constexpr float kUpY = 38.0f;

    // Scene data.
    engine::Handle<engine::GameObject> screen, light;

    float TargetY() const { return targetY_; }
    std::string_view Kind() const override { return "MovieScreenObject"; }

    void Init() override;
    void OnConnected() override;
    void OnDisconnected() override;

protected:
    void Update() override;

private:
    float targetY_ = kUpY;
};
