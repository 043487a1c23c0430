#pragma once
// A mouse in the stage. When the player drops a plug that the stage lets it watch, it looks for
// the plug's cable: seen at once (or within 10 s, until the stage is cleared), it jumps, walks to
// the cable, bites it and the stage is lost; the plug loses its power at once. After any other
// drop it looks ahead for food and walks to it. A bullet kills it; a dead mouse ignores plugs.
//
// The eye is `mouseTransform`: the mouse's own node (a walking mouse's body). Sight is a cone of
// 45 degrees either side of its forward direction, blocked by walls, food, dust and balls.
#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/handle.h"
#include "engine/physics/collision.h"
#include "game/feedback/base_effect.h"
#include "game/kit/game_event.h"
#include "game/power/socket_guard.h"
#include "game/stage_model/stage_object.h"

class Plug;

// On the collider of a mouse whose body moves inside its own node: passes bullet hits on.
class MouseHitbox : public engine::Component, public engine::CollisionListener {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
};

class Mouse : public StageObject, public engine::CollisionListener, public SocketGuard {
public:
    static constexpr float kViewAngle = 45.0f;       // degrees either side of forward
    static constexpr float kSearchSeconds = 10.0f;   // how long a drop is watched
    static constexpr float kSurpriseSeconds = 0.6f;  // from spotting to walking
    static constexpr float kBiteSeconds = 0.1f;      // from the bite to the game over
    static constexpr float kFoodDelaySeconds = 1.0f;
    static constexpr float kFoodRadius = 3.0f;
    static constexpr float kFoodReach = 100.0f;
    static constexpr float kStopShort = 2.0f;        // a walk with offset ends this far before its target
    static constexpr float kEyeHeight = 0.5f;        // sight rays leave the eye this high above the feet

    enum class State { Watching, Surprised, Walking, Biting, Bitten, Eating, Dead, Held };

    // --- scene data ---------------------------------------------------------------------------
    engine::Handle<engine::Animator> anim;         // "Walk", "Attack", "Dead"
    engine::Handle<engine::Animator> suprizeAnim;  // "suprise"
    std::uint32_t foodLayer = 0;
    float moveSpeed = 3.0f;
    engine::Handle<engine::GameObject> fieldOfViewSprite;
    engine::Handle<engine::ParticleSystem> eatEff;
    engine::Handle<BaseEffect> biteEffect;

    bool IsDead() const { return state_ == State::Dead; }
    bool IsHeld() const { return state_ == State::Held; }
    // Beside a mouse outlet: a dead or carried-off mouse bites no cable.
    bool CanBite() const override { return !IsDead() && !IsHeld(); }
    State CurrentState() const { return state_; }
    // A plug was spotted: it is being bitten (or was).
    bool HasFoundPlug() const { return state_ == State::Surprised || state_ == State::Walking || state_ == State::Biting || state_ == State::Bitten; }

    // Listens to the player's plug-ins.
    void OnStageStart() override;
    virtual void OnPlugIn(Plug* plug);

    // Whether `point` lies less than 45 degrees off the eye's forward direction.
    bool CanView(glm::vec3 point) const;
    // Whether the plug's cable is in sight now; `target` is where the mouse would bite.
    bool IsViewPlug(const Plug& plug, glm::vec3& target) const;
    // Hit by a bullet: shakes, falls dead and stops everything it was doing.
    void Die();
    // Taken by a claw: it stops everything, its cone goes and it watches no more.
    void Hold();

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    void OnDestroy() override;

    // The node that moves and looks.
    virtual engine::GameObject& mouseTransform() { return GetGameObject(); }
    // A plug was spotted: the mouse stops everything else (a walking mouse its patrol).
    virtual void OnFound() {}
    // Walking to food begins / ends.
    virtual void OnFoodWalk(bool walking) { (void)walking; }

    // Walks the eye's node to `target` (2 units short of it with `isOffset`) at `speed`, then
    // calls `callback`; a walk to where the mouse already stands neither moves nor turns it.
    static engine::Routine MoveAtPosition(Mouse& mouse, glm::vec3 target, bool isOffset, float speed, std::function<void()> callback);
    void PlaySurprise();
    void SetState(State state) { state_ = state; }

private:
    void LookForPlug(Plug& plug);
    void Found(glm::vec3 target);
    void LookForFood();
    static engine::Routine SearchPlug(Mouse& mouse, engine::Handle<Plug> plug);
    static engine::Routine Bite(Mouse& mouse, glm::vec3 target);
    static engine::Routine FindFood(Mouse& mouse);

    State state_ = State::Watching;
    std::uint32_t sightMask_ = 0;
    QuillonUtilities::ListenerId plugInId_ = 0;
    engine::Handle<engine::Component> controller_;
};
