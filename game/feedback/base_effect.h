#pragma once
// An effect object the devices play and stop: a glow while powered, a bite, smoke. It wraps the
// particle system on its object (or the first one below it).
//
//   glowEffect->Play();                                  // plays, children too
//   biteEffect->Play([this] { ... }, bitePoint);         // moved there; `onFinish` once it is over
//   effect->PlayEffect(position, 12);                    // 12 particles there at once
//
// The finish watcher of Play(onFinish) waits one frame, then while the effect is playing, then
// calls onFinish. A new Play(onFinish) replaces the earlier watcher, whose onFinish never runs;
// so does deactivating or destroying the object.
//
// Game effects derive from it and override the PlayEffect forms and UpdateColor.
#include <functional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

class BaseEffect : public engine::Component {
public:
    // The particle system played, or none.
    engine::ParticleSystem* MyEffect() const { return myEffect_.Get(); }
    // Takes the particle system again (after the object was rebuilt).
    void InitEffect();

    void Play();
    void Play(std::function<void()> onFinish);
    void Play(std::function<void()> onFinish, glm::vec3 position);
    void Stop();
    void Emit(int count);
    // Back to the local origin: position, rotation and scale.
    void Init();
    // Whether a finish watcher waits now.
    bool IsWatching() const { return lateCor_.IsRunning(); }

    virtual void PlayEffect();
    virtual void PlayEffect(float param);
    // Moves the object to `position` and emits `count` particles; plays instead when `count` is 0.
    virtual void PlayEffect(glm::vec3 position, int count);
    // New particles take this one colour.
    virtual void UpdateColor(glm::vec4 color);

protected:
    void Awake() override;

private:
    engine::ParticleSystem* Effect();

    engine::Handle<engine::ParticleSystem> myEffect_;
    engine::RoutineHandle lateCor_;
};
