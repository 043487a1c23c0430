#pragma once
// The robot vacuum: a dock with a cable and a robot on it. Its first power sends the robot
// straight ahead (along its own -Z) a fixed step each frame, sucking up dust, until it leaves the
// screen (then it is gone, and in stages that say so the stage is lost) or hits something (it
// bounces off and coasts; hitting a wall or a moving object loses stages that say so). Sockets,
// plugs, the floor and arm machines do not stop it. It never holds up the stage.
//
// The robot is a kinematic body while it drives (it may stand over an outlet without being pushed
// off), and looks for what it runs into itself each frame; once it has hit something it coasts
// as a dynamic body and its contacts come from the physics world.
#include "engine/anim/particle_system.h"
#include "engine/core/handle.h"
#include "game/devices/no_battery_object.h"
#include "game/hazards/dust_cleaner.h"
#include "game/hazards/is_rendered.h"

class AutoCleaner : public NoBatteryObject {
public:
    static constexpr float kGameOverDelay = 0.25f;

    // Scene data.
    engine::Handle<DustCleaner> cleanerModel;
    float speed = 0.1f;  // distance per frame
    float repulsionPower = 20.0f;
    engine::Handle<engine::ParticleSystem> rumbaEff;

    bool IsMoved() const { return isMoved_; }
    bool IsGameOver() const { return isGameOver_; }
    // The robot left the screen and is gone.
    bool IsGone() const { return gone_; }
    bool HasCrashed() const { return crashed_; }
    // The robot asked for the game over.
    bool HasEndedGame() const { return endedGame_; }
    std::string_view Kind() const override { return "AutoCleaner"; }

    void Init() override;
    void OnConnected() override;
    void OnDisconnected() override {}

protected:
    void Awake() override;
    void Start() override;

private:
    void OnCollided(const engine::Collision& collision);
    // Something met on the way: the first collider the robot overlaps that it does not ignore.
    engine::Collider* Obstacle();
    void Hit(const engine::Collider& other, glm::vec3 point, glm::vec3 away);
    static engine::Routine Drive(AutoCleaner& cleaner);
    static engine::Routine Bounce(AutoCleaner& cleaner, glm::vec3 away);

    engine::Handle<QuillonUtilities::IsRendered> isRendererd_;
    bool isMoved_ = false;
    bool isGameOver_ = false;
    bool gone_ = false;
    bool crashed_ = false;
    bool endedGame_ = false;
};
