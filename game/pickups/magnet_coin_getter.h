#pragma once
// A powered coin magnet: while it has power it casts a sphere (radius 1) 30 units straight ahead
// each frame and pulls every coin the cast meets towards itself at 100 units/s², whatever the
// coin's mass; a coin that reaches the magnet's trigger is taken. It never holds up the stage.
#include "engine/anim/particle_system.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/physics/collision.h"
#include "engine/physics/query.h"
#include "game/devices/no_battery_object.h"

class MagnetCoinGetter : public NoBatteryObject, public engine::CollisionListener {
public:
    static constexpr float kRadius = 1.0f;
    static constexpr float kReach = 30.0f;
    static constexpr float kPull = 100.0f;  // units/s², towards the magnet

    // Scene data.
    engine::Handle<engine::ParticleSystem> particle;

    std::string_view Kind() const override { return "MagnetCoinGetter"; }
    bool IsPulling() const { return pulling_; }

    void Init() override;
    void OnConnected() override;
    void OnDisconnected() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    static engine::Routine PullLoop(MagnetCoinGetter& magnet);
    void Pull();

    engine::RaycastHit ray;  // scratch of the cast
    bool pulling_ = false;
};
