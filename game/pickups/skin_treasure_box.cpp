/*
 * Runs the box as a chain of timed routines. A plug-in starts the shake and a timer, the timer
 * hands over to the base class to open, and the base class calls back into PresentItem, which
 * shows a skin model or falls back to coins. Either path ends in Done. The base class goes by
 * isOpen, while opening_ is never cleared and so blocks a second run.
 */
#include "game/pickups/skin_treasure_box.h"

#include <algorithm>

#include "engine/anim/shake.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/devices/device_feedback.h"
#include "game/economy/skin_table.h"
#include "game/kit/easing.h"
#include "game/pickups/pickup_services.h"

namespace {

// The times below are in seconds, counted from PresentItem: the rise starts at 0.2, takes 0.6, and
// Done follows 0.5 later, at about 1.3. With the 0.55 before opening, that is about 1.85 after the
// plug-in.
constexpr float kModelStartScale = 0.2f;
constexpr float kModelEndScale = 0.8f;
constexpr float kParticleAfter = 0.1f;
constexpr float kRiseAfter = 0.2f;
constexpr float kRiseSeconds = 0.6f;
constexpr float kDoneAfterRise = 0.5f;
constexpr float kRiseOvershoot = 3.0f;
constexpr float kGrowOvershoot = 5.0f;

}  // namespace

void SkinTreasureBox::OnConnected() {
    if (isOpen || opening_) return;
    // The box already reads as open while it shakes; OpenAfterShake takes this back for a moment.
    isOpen = true;
    opening_ = true;
    engine::ShakeOptions shake;
    shake.duration = kShakeSeconds;
    shake.strength = glm::vec3(0.1f);
    shake.vibrato = 100;
    shake.randomness = 90.0f;
    shake.fadeOut = false;
    StartRoutine(engine::ShakePosition(GetTransform(), shake, GetScene().Random()));
    StartRoutine(OpenAfterShake(*this));
}

engine::Routine SkinTreasureBox::OpenAfterShake(SkinTreasureBox& box) {
    co_await engine::Seconds(kOpenAfter);
    // The base method returns at once when isOpen is set, so it has to be cleared here or the box
    // would never open. The base sets it again, and opening_ still holds off further plug-ins.
    box.isOpen = false;
    box.TreasureBox::OnConnected();
}

void SkinTreasureBox::PresentItem() {
    skin_ = pickup_services::LockedPhoneSkin();
    const std::string* model = skin_ && !skin_->skins.empty() ? &skin_->skins.front() : nullptr;
    engine::GameObject* made = model ? GetScene().Instantiate(*model, &GetGameObject()) : nullptr;
    if (!made) {
        // Every phone skin is owned (or the skin has no model to show): coins instead.
        skin_.reset();
        // The base version starts the coin flight and calls Done on landing, so none of the reveal
        // routines below may start as well.
        TreasureBox::PresentItem();
        return;
    }
    made->GetTransform().SetLocalPosition({0, 0, 0});
    made->GetTransform().SetLocalScale(glm::vec3(kModelStartScale));
    skinGameObject = made;
    // The offer is made before the reveal plays, so it does not depend on the animation reaching
    // its end.
    pickup_services::OfferSkin(skin_);
    StartRoutine(PlayParticleSoon(*this));
    StartRoutine(Reveal(*this));
    if (QuillonUtilities::GameEvent<>* opened = pickup_services::ShowPhoneSkinWindowEvent()) {
        stageClearEvent = opened->Listen([this] { HideSkin(); });
    }
}

engine::Routine SkinTreasureBox::PlayParticleSoon(SkinTreasureBox& box) {
    co_await engine::Seconds(kParticleAfter);
    device_feedback::Play(box.particle);
}

engine::Routine SkinTreasureBox::Reveal(SkinTreasureBox& box) {
    co_await engine::Seconds(kRiseAfter);
    for (float elapsed = 0.0f;;) {
        elapsed += static_cast<float>(box.Time().deltaTime);
        // Clamped so that a long frame cannot run past the end: 0.3 s gives 0.5, and 0.6 s or more
        // gives 1. OutBack overshoots on the way and returns 1 at the end, leaving the model at
        // height 5.4 and scale 0.8.
        const float t = std::min(1.0f, elapsed / kRiseSeconds);
        // Fetched anew each frame, since the model may be gone by then; the clock runs on without
        // it and Done is still reached.
        if (engine::GameObject* model = box.skinGameObject.Get()) {
            model->GetTransform().SetLocalPosition({0, kRevealHeight * QuillonUtilities::Easing::OutBack(t, kRiseOvershoot), 0});
            const float scale = kModelStartScale + (kModelEndScale - kModelStartScale) * QuillonUtilities::Easing::OutBack(t, kGrowOvershoot);
            model->GetTransform().SetLocalScale(glm::vec3(scale));
        }
        if (t >= 1.0f) break;
        co_await engine::NextFrame();
    }
    co_await engine::Seconds(kDoneAfterRise);
    box.Done();
}

void SkinTreasureBox::HideSkin() {
    if (engine::GameObject* model = skinGameObject.Get()) model->SetActive(false);
    if (engine::ParticleSystem* p = particle.Get()) p->GetGameObject().SetActive(false);
}
