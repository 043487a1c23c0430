#pragma once
// A powered turntable: while it has power its model sways to and fro about the vertical axis, and
// what comes to stand on it rides along. Still until its first power; unplugged it holds its pose
// and later resumes from the same phase. It never holds up the stage.
#include "engine/core/handle.h"
#include "engine/physics/collision.h"
#include "game/devices/no_battery_object.h"

class RotateBaseObject : public NoBatteryObject, public engine::CollisionListener {
public:
    // Scene data.
    float angle = 30.0f;      // sway amplitude, degrees
    float speed = 0.5f;       // sway cycles per second
    float startRate = 0.25f;  // phase at the start
    engine::Handle<engine::GameObject> model;

    bool IsStop() const { return isStop_; }
    bool IsPlayingAnimation() const { return isPlayingAnimation_; }
    float Phase() const { return phase_; }
    // The model's yaw at a phase: lerp(-angle, angle, yoyo(phase)).
    float YawAt(float phase) const;
    std::string_view Kind() const override { return "RotateBaseObject"; }

    void Init() override;
    void OnConnected() override;
    void OnDisconnected() override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool isStop_ = false;
    bool isPlayingAnimation_ = false;
    float phase_ = 0.25f;
};

// On the turntable's swaying model, whose trigger finds what comes to stand on it: passes entries
// on to the turntable above.
class RotateBaseTrigger : public engine::Component, public engine::CollisionListener {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
