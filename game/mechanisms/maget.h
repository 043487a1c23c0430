#pragma once
// A powered magnet: while it has power it pulls the magnet block straight ahead of it (within 15
// units, unless a wall is in between) towards itself, faster the longer it pulls, and lets go 3
// units before it. It never holds up the stage.
#include "engine/anim/particle_system.h"
#include "engine/core/handle.h"
#include "engine/physics/rigid_body.h"
#include "game/devices/no_battery_object.h"

class Maget : public NoBatteryObject {
public:
    static constexpr float kReach = 15.0f;
    static constexpr float kRadius = 1.0f;
    static constexpr float kStopDistance = 3.0f;
    static constexpr float kPullSpeed = 10.0f;
    static constexpr float kMaxAccel = 0.5f;

    // Scene data.
    engine::Handle<engine::ParticleSystem> particle;
    float power = 1.0f;

    // The body of the block in front of the magnet, or none.
    engine::RigidBody* GetHitBlockBody();
    std::string_view Kind() const override { return "Maget"; }

    void Init() override;
    void OnConnected() override;
    void OnDisconnected() override;

protected:
    void Awake() override;

private:
    static engine::Routine Pull(Maget& magnet);
    std::uint32_t blockMask_ = 0;
    int wallLayer_ = -1;
};
