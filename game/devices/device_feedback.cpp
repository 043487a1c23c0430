/*
 * Forwards each request straight to the service that carries it out and keeps no state of its own.
 * The audio manager is looked up on every call, and a sound asked for while there is none is
 * dropped. Particle handles are resolved at the moment of use, so an empty one is passed over.
 */
#include "game/devices/device_feedback.h"

#include "engine/core/component.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/my_vibration_manager.h"
#include "game/power/effect_requests.h"

namespace device_feedback {

void PlaySound(std::string_view name, float volume, float pitch) {
    if (auto* audio = QuillonUtilities::AudioManager::Instance()) audio->PlayOneShot(name, volume, pitch);
}

void Vibrate(VibrationType type) { QuillonUtilities::MyVibrationManager::Instance().Vibrate(type); }

void VibratePattern(std::string_view pattern) { QuillonUtilities::MyVibrationManager::Instance().VibrateCustomVibrate(pattern); }

// `from` only supplies the scene; the effect is requested at `position`, wherever the component
// stands.
void PlayEffect(const engine::Component& from, std::string_view name, glm::vec3 position) {
    EffectRequests::PlayOneShot(from.GetScene(), name, position);
}

void Play(const engine::Handle<engine::ParticleSystem>& particle, bool withChildren) {
    if (engine::ParticleSystem* p = particle.Get()) p->Play(withChildren);
}

void Stop(const engine::Handle<engine::ParticleSystem>& particle, bool withChildren) {
    if (engine::ParticleSystem* p = particle.Get()) p->Stop(withChildren);
}

}  // namespace device_feedback
