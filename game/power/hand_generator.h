#pragma once
// A hand-crank generator socket: a plug put in gets power only once the player has cranked the
// generator (held a touch on it for more than 0.1 s); from then on it stays charged for the rest
// of the stage, and powers any plug put in later as well.
#include "engine/render/camera.h"
#include "game/feedback/object_pool.h"
#include "game/feedback/pool_component.h"
#include "game/power/plug_socket.h"

class MyRope;

// One spark of the energy effect that runs along the generator's cable while it is cranked.
class EnergyEffect : public QuillonUtilities::PoolComponent {};

class HandGenerator : public PlugSocket {
public:
    static constexpr float kChargeSeconds = 0.1f;
    static constexpr float kEffectInterval = 0.5f;
    static constexpr float kEffectTravelSeconds = 1.0f;
    static constexpr float kTouchReach = 100.0f;

    // Scene data.
    engine::Handle<engine::GameObject> handle;
    engine::Handle<engine::GameObject> sparkParticle;  // shown once charged
    engine::Handle<QuillonUtilities::ObjectPool<EnergyEffect>> pool;
    float speed = 300.0f;  // degrees per second
    void SetRope(MyRope* rope);
    MyRope* Rope() const { return rope_.Get(); }

    bool IsCharged() const { return isCharged_; }
    float ChargePower() const { return chargePower_; }
    std::string_view Kind() const override { return "HandGenerator"; }

    void PlugIn(Plug* plug) override;
    // Pulling out stops the generator's routines: sparks still on their way go back to the pool.
    void UnPlug() override;

protected:
    void Start() override;
    void Update() override;

private:
    bool TouchIsOnGenerator() const;
    bool TouchIsHeldOnGenerator() const;
    void TurnHandle();
    static engine::Routine RunEnergyEffect(HandGenerator& generator);
    static engine::Routine MoveSpark(HandGenerator& generator, engine::Handle<EnergyEffect> spark);

    engine::Handle<MyRope> rope_;
    engine::Handle<engine::Camera> mainCamera_;
    engine::RoutineHandle effect_;
    float chargePower_ = 0.0f;
    bool isCharged_ = false;
    bool isClick_ = false;
};
