#pragma once
// A toaster: the first power starts the toast, which is done half a second later for good, even
// if the plug is pulled meanwhile.
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/physics/primitive_colliders.h"
#include "game/devices/no_battery_object.h"

class Toaster : public NoBatteryObject {
public:
    static constexpr float kToastSeconds = 0.5f;
    static constexpr float kRestPose = 0.1f;

    // Scene data (the animator is found among the children at creation when not set).
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::GameObject> weight;
    engine::Handle<engine::ParticleSystem> particle;
    engine::Handle<engine::BoxCollider> col;

    bool IsBaked() const { return isBaked_; }
    bool IsToasting() const { return toasting_; }
    std::string_view Kind() const override { return "Toaster"; }

    void Init() override;
    void OnConnected() override;
    void OnDisconnected() override {}

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Baked();

    bool isBaked_ = false;
    bool toasting_ = false;
};
