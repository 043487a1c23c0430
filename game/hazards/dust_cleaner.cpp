/*
 * Looks for dust around the vacuum on each update, claims what it finds and swells the body when a
 * bit arrives. The animated ChangeScale overloads share one routine and one pair of start and end
 * scales, so a new change stops the running one before it writes them.
 */
#include "game/hazards/dust_cleaner.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/hazards/dust.h"

void DustCleaner::Awake() {
    body_ = GetGameObject().GetComponent<engine::RigidBody>();
    defaultScale_ = GetTransform().LocalScale();
    dustMask_ = GetScene().Layers().Mask({"Dust"});
}

void DustCleaner::Update() {
    for (engine::Collider* c : engine::PhysicsWorld::Of(GetScene()).OverlapSphere(GetTransform().Position(), rayRadius, dustMask_)) {
        // Dust that already has a claimer ignores the call, so finding it again, or through a
        // second collider, changes nothing.
        if (Dust* dust = c->GetGameObject().GetComponentInParent<Dust>()) dust->Sucked(*this);
    }
}

void DustCleaner::OnSucked() {
    // Back to the default first, or a gulp that interrupts another would start from a swollen
    // size.
    GetTransform().SetLocalScale(defaultScale_);
    ChangeScale(kGulpScale * defaultScale_, kGulpSeconds, {});
}

void DustCleaner::OnCollisionEnter(const engine::Collision& collision) { OnCollided.Raise(collision); }

void DustCleaner::ChangeScale(glm::vec3 idealScale) {
    StopRoutine(scaleCor_);
    GetTransform().SetLocalScale(idealScale);
}

void DustCleaner::ChangeScale(glm::vec3 idealScale, float duration, std::function<void()> onFinish) {
    StopRoutine(scaleCor_);
    startScale_ = GetTransform().LocalScale();
    endScale_ = idealScale;
    scaleCor_ = StartRoutine(Scale(*this, scaleCurve.Empty() ? nullptr : &scaleCurve, duration, std::move(onFinish)));
}

void DustCleaner::ChangeScale(const engine::AnimationCurve& curve, glm::vec3 idealScale, float duration, std::function<void()> onFinish) {
    StopRoutine(scaleCor_);
    // Copied into the member because the routine reads the curve through a pointer in later
    // frames.
    passedCurve_ = curve;
    startScale_ = GetTransform().LocalScale();
    endScale_ = idealScale;
    scaleCor_ = StartRoutine(Scale(*this, &passedCurve_, duration, std::move(onFinish)));
}

void DustCleaner::ChangeScale(glm::vec3 startScale, glm::vec3 idealScale, float duration, std::function<void()> onFinish) {
    GetTransform().SetLocalScale(startScale);
    ChangeScale(idealScale, duration, std::move(onFinish));
}

engine::Routine DustCleaner::Scale(DustCleaner& cleaner, const engine::AnimationCurve* curve, float duration, std::function<void()> onFinish) {
    // Keeps the division below away from zero; such a change still passes through its start scale
    // first.
    if (duration <= 0.0f) duration = 0.001f;
    float elapsed = 0.0f;
    for (;;) {
        const float rate = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // The clamp cuts off a curve's overshoot. A curve that ends at 0 brings the body back to
        // startScale_.
        const float r = std::clamp(curve ? curve->Evaluate(rate) : rate, 0.0f, 1.0f);
        cleaner.GetTransform().SetLocalScale(cleaner.startScale_ + (cleaner.endScale_ - cleaner.startScale_) * r);
        if (rate >= 1.0f) break;
        co_await engine::NextFrame();
        elapsed += static_cast<float>(cleaner.Time().deltaTime);
    }
    if (onFinish) onFinish();
}
