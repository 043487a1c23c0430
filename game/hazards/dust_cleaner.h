#pragma once
// The robot vacuum's moving body: while enabled it sucks up the dust within its reach, and it
// gulps (a quick swell) after each bit. It reports its collisions to the robot.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/anim/curve.h"
#include "engine/core/handle.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "game/kit/game_event.h"

class DustCleaner : public engine::Component, public engine::CollisionListener {
public:
    static constexpr float kGulpSeconds = 0.2f;
    static constexpr float kGulpScale = 1.2f;

    // Scene data.
    float rayRadius = 3.0f;
    engine::AnimationCurve scaleCurve;  // over 0..1; its shape makes the gulp

    engine::RigidBody* Body() const { return body_.Get(); }
    glm::vec3 DefaultScale() const { return defaultScale_; }
    QuillonUtilities::GameEvent<const engine::Collision&> OnCollided;

    // A bit of dust has arrived.
    void OnSucked();
    // The scale at once; or animated from the current one over `duration` (along `curve`, or
    // scaleCurve when none is given), then `onFinish`.
    void ChangeScale(glm::vec3 idealScale);
    void ChangeScale(glm::vec3 idealScale, float duration, std::function<void()> onFinish);
    void ChangeScale(const engine::AnimationCurve& curve, glm::vec3 idealScale, float duration, std::function<void()> onFinish);
    void ChangeScale(glm::vec3 startScale, glm::vec3 idealScale, float duration, std::function<void()> onFinish);

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Awake() override;
    void Update() override;

private:
    static engine::Routine Scale(DustCleaner& cleaner, const engine::AnimationCurve* curve, float duration, std::function<void()> onFinish);

    engine::Handle<engine::RigidBody> body_;
    glm::vec3 defaultScale_{1.0f};
    glm::vec3 startScale_{1.0f}, endScale_{1.0f};
    engine::AnimationCurve passedCurve_;
    engine::RoutineHandle scaleCor_;
    std::uint32_t dustMask_ = 0;
};
