#pragma once
// Toy cars. The mini car drives back and forth between two points while it has power and stops
// where it is without; the next power takes it on towards the point it was heading for. The toy
// car is a plain device. Neither holds up the stage.
#include "engine/core/handle.h"
#include "game/devices/no_battery_object.h"

class MiniCar : public NoBatteryObject {
public:
    // Scene data.
    float moveSpeed = 6.0f;
    engine::Handle<engine::GameObject> carTransform;
    engine::Handle<engine::GameObject> startPoint, endPoint;
    bool isMoveFoward = true;

    std::string_view Kind() const override { return "MiniCar"; }

    void Init() override;
    void OnConnected() override;
    void OnDisconnected() override;

protected:
    void Start() override;

private:
    static engine::Routine Drive(MiniCar& car);
};

class ToyCar : public NoBatteryObject {
public:
    std::string_view Kind() const override { return "ToyCar"; }
};
