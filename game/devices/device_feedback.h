#pragma once
// The feedback requests devices make: sounds, vibrations and named effects, each a fire-and-forget
// request that does nothing when the service or the asset is missing; and the particle effects on
// a device's own objects.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/anim/particle_system.h"
#include "engine/core/handle.h"
#include "game/feedback/vibration_type.h"

namespace engine {
class Component;
}

namespace device_feedback {

void PlaySound(std::string_view name, float volume, float pitch);
void Vibrate(VibrationType type);
void VibratePattern(std::string_view pattern);
void PlayEffect(const engine::Component& from, std::string_view name, glm::vec3 position);

// The particle systems of a device; none does nothing.
void Play(const engine::Handle<engine::ParticleSystem>& particle, bool withChildren = true);
void Stop(const engine::Handle<engine::ParticleSystem>& particle, bool withChildren = true);

}  // namespace device_feedback
