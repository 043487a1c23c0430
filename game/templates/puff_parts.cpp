/*
 * Makes particle emitters from four fixed looks. A look function fills in a settings struct and
 * passes it to Emitter, which creates a child object under the parent and gives it a particle
 * system with those settings. Smoke plays on its own; the other three stay still until the caller
 * plays the system that is returned.
 */
#include "game/templates/puff_parts.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace puff {
namespace {

// The settings are handed over as the component is created, so a look must be filled in completely
// before this call.
engine::ParticleSystem& Emitter(engine::GameObject& parent, const char* name, glm::vec3 position, const engine::ParticleSystemSettings& settings) {
    engine::GameObject& o = parent.GetScene().CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(position);
    return o.AddComponent<engine::ParticleSystem>(settings);
}

}  // namespace

engine::ParticleSystem& Smoke(engine::GameObject& parent, const char* name, glm::vec3 position, float radius) {
    engine::ParticleSystemSettings s;
    s.duration = 2.0f;
    s.looping = true;
    s.playOnAwake = true;
    s.startLifetime = {1.2f, 2.0f};
    s.startSpeed = {0.2f, 0.6f};
    s.startSize = {0.8f, 1.5f};
    s.startColor = {{0.55f, 0.56f, 0.60f, 0.55f}, {0.75f, 0.76f, 0.80f, 0.45f}};
    // Negative gravity makes the smoke drift slowly upwards.
    s.gravityModifier = -0.03f;
    s.rateOverTime = 10.0f;
    // At 10 a second and at most 2 seconds of life, about 20 are alive at once, so the cap leaves
    // room.
    s.maxParticles = 40;
    s.shape.type = engine::ParticleShape::Sphere;
    s.shape.radius = radius;
    return Emitter(parent, name, position, s);
}

engine::ParticleSystem& Burst(engine::GameObject& parent, const char* name, glm::vec3 position, glm::vec4 color, int count, float speed) {
    engine::ParticleSystemSettings s;
    s.duration = 0.5f;
    s.looping = false;
    s.playOnAwake = false;
    s.startLifetime = {0.3f, 0.7f};
    // Speeds spread from half the given value up to it: 3 gives 1.5 to 3.
    s.startSpeed = {speed * 0.5f, speed};
    s.startSize = {0.15f, 0.45f};
    s.startColor = color;
    s.gravityModifier = 0.3f;
    s.drag = 1.0f;
    s.rateOverTime = 0.0f;
    // The whole count comes out at time zero, and with a rate of 0 nothing follows. The cap below
    // equals the count, so it fits the burst exactly.
    s.bursts = {{0.0f, count}};
    s.maxParticles = count;
    s.shape.type = engine::ParticleShape::Sphere;
    s.shape.radius = 0.3f;
    // In world space the particles stay where they were thrown, even if the parent moves on.
    s.simulationSpace = engine::ParticleSpace::World;
    return Emitter(parent, name, position, s);
}

engine::ParticleSystem& Glow(engine::GameObject& parent, const char* name, glm::vec3 position, glm::vec4 color) {
    engine::ParticleSystemSettings s;
    s.duration = 1.0f;
    s.looping = true;
    s.playOnAwake = false;
    s.startLifetime = {0.3f, 0.5f};
    s.startSpeed = {0.0f, 0.2f};
    s.startSize = {0.5f, 0.8f};
    s.startColor = color;
    s.rateOverTime = 16.0f;
    s.maxParticles = 16;
    s.shape.type = engine::ParticleShape::Point;
    return Emitter(parent, name, position, s);
}

engine::ParticleSystem& Spray(engine::GameObject& parent, const char* name, glm::vec3 position, glm::vec4 color) {
    engine::ParticleSystemSettings s;
    s.duration = 1.0f;
    s.looping = true;
    s.playOnAwake = false;
    s.startLifetime = {0.4f, 0.8f};
    s.startSpeed = {1.0f, 2.5f};
    s.startSize = {0.12f, 0.3f};
    s.startColor = color;
    s.gravityModifier = 0.6f;
    s.rateOverTime = 30.0f;
    // 30 a second for at most 0.8 seconds is about 24 alive, below the cap.
    s.maxParticles = 40;
    s.shape.type = engine::ParticleShape::Sphere;
    s.shape.radius = 0.4f;
    s.simulationSpace = engine::ParticleSpace::World;
    return Emitter(parent, name, position, s);
}

}  // namespace puff
