#pragma once
// A powered cannon: every time it gets power it fires one bullet from its nozzle. A bullet kills
// the mouse it hits. It never holds up the stage.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/physics/collision.h"
#include "game/devices/no_battery_object.h"

class Cannon : public NoBatteryObject {
public:
    // Scene data.
    std::string bulletPrefab;  // template of the bullet: a physics body tagged "Bullet"
    engine::Handle<engine::GameObject> nozzle;  // muzzle position, firing along its forward
    float power = 10.0f;       // the bullet's speed as it leaves
    engine::Handle<engine::Animator> cannonAnimator;  // "Shot"

    int Shots() const { return shots_; }
    std::string_view Kind() const override { return "Cannon"; }

    void Init() override;
    void OnConnected() override;
    void OnDisconnected() override {}

private:
    void Fire();
    int shots_ = 0;
};

// On the bullet: the first hit on a moving object bursts; a bullet that has flown long enough
// without anything to stop it goes.
class BaseBullet : public engine::Component, public engine::CollisionListener {
public:
    static constexpr float kLifeSeconds = 6.0f;

    bool isFirstTouch = true;

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Start() override;
};
