#pragma once
// A coin lying in the stage: taken (+10 coins) when a moving object or a cannon bullet enters its
// trigger, when a moving object runs into it, by the coin magnet, or by the laser's beam. A coin
// stage is cleared once every coin of it is taken. A coin pays once: a second touch in the same
// physics step, or any later one, finds it taken.
//
// The template carries the tag "Coin" on the coin's own object, a kinematic body without
// gravity (the coin magnet makes it dynamic to pull it in) and a trigger on the layer "Default".
#include "engine/core/handle.h"
#include "engine/physics/collision.h"
#include "game/stage_model/stage_coin.h"
#include "game/stage_model/stage_object.h"

class StageObjectCoin final : public StageObject, public IStageCoin, public engine::CollisionListener {
public:
    static constexpr int kCoins = 10;

    // Scene data.
    engine::Handle<engine::GameObject> model;  // not read

    bool IsGet() const override { return isGet_; }
    // Deactivates the coin, plays its effects, sound and vibration and pays kCoins; nothing once taken.
    void GetCoin() override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool isGet_ = false;
};
