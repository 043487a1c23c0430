/*
 * Finds a particle system on or below the object, drives it, and can report when a play is over.
 * Calls that start or colour the effect look the system up again if the handle is empty, so they
 * also work before Awake. The finish report is a routine held in lateCor_, one at a time.
 */
#include "game/feedback/base_effect.h"

#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace {

engine::Routine FinishWatcher(engine::Handle<engine::ParticleSystem> effect, std::function<void()> onFinish) {
    co_await engine::NextFrame();
    // A system destroyed during the wait counts as finished, so onFinish still runs; with no
    // system at all it runs after the one-frame wait.
    engine::Until finished{[effect] { return !effect || !effect->IsPlaying(); }};
    co_await finished;
    if (onFinish) onFinish();
}

}  // namespace

void BaseEffect::Awake() { InitEffect(); }

void BaseEffect::InitEffect() { myEffect_ = GetGameObject().GetComponentInChildren<engine::ParticleSystem>(true); }

engine::ParticleSystem* BaseEffect::Effect() {
    if (!myEffect_) InitEffect();
    return myEffect_.Get();
}

void BaseEffect::Play() {
    if (engine::ParticleSystem* effect = Effect()) effect->Play();
}

void BaseEffect::Play(std::function<void()> onFinish) {
    // Comes before the watcher starts because it also fills myEffect_, which the watcher copies.
    Play();
    StopRoutine(lateCor_);
    lateCor_ = StartRoutine(FinishWatcher(myEffect_, std::move(onFinish)));
}

void BaseEffect::Play(std::function<void()> onFinish, glm::vec3 position) {
    GetTransform().SetPosition(position);
    Play(std::move(onFinish));
}

void BaseEffect::Stop() {
    // Uses the handle as it is, without a search: a system not yet found was not started from
    // here.
    if (engine::ParticleSystem* effect = MyEffect()) effect->Stop();
}

void BaseEffect::Emit(int count) {
    if (engine::ParticleSystem* effect = Effect()) effect->Emit(count);
}

void BaseEffect::Init() {
    engine::Transform& t = GetTransform();
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
}

void BaseEffect::PlayEffect() { Play(); }

void BaseEffect::PlayEffect(float) { Play(); }

void BaseEffect::PlayEffect(glm::vec3 position, int count) {
    GetTransform().SetPosition(position);
    if (count == 0) {
        Play();
    } else {
        Emit(count);
    }
}

void BaseEffect::UpdateColor(glm::vec4 color) {
    if (engine::ParticleSystem* effect = Effect()) effect->SetStartColor(color);
}
