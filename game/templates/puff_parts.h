#pragma once
// Particle looks shared by the devices' templates: drifting smoke, a spark burst, a glow, a spray.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/particle_system.h"

namespace engine {
class GameObject;
}

namespace puff {

// A looping cloud of soft grey smoke about a point.
engine::ParticleSystem& Smoke(engine::GameObject& parent, const char* name, glm::vec3 position, float radius = 0.9f);
// A one-off burst (sparks, a bang) that does not play by itself.
engine::ParticleSystem& Burst(engine::GameObject& parent, const char* name, glm::vec3 position, glm::vec4 color, int count, float speed);
// A small looping glow that waits to be played.
engine::ParticleSystem& Glow(engine::GameObject& parent, const char* name, glm::vec3 position, glm::vec4 color);
// A looping spray of drops that waits to be played and falls back down.
engine::ParticleSystem& Spray(engine::GameObject& parent, const char* name, glm::vec3 position, glm::vec4 color);

}  // namespace puff
