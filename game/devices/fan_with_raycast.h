#pragma once
// A fan whose wind also pushes moving objects ("MovementObj") in front of it: a sphere swept
// along its forward each frame gives every body it meets a push.
#include "game/devices/fan.h"

class FanWithRaycast : public Fan {
public:
    float rayRadius = 1.0f;
    float rayDistance = 10.0f;
    float windPower = 10.0f;

    std::string_view Kind() const override { return "FanWithRaycast"; }
    void OnConnected() override;
    void OnDisconnected() override;

private:
    static engine::Routine Check(FanWithRaycast& fan);

    engine::RoutineHandle checkCor_;
};
