/*
 * Bursts an effect by walking a cached list of its parts and emitting from each part's own
 * particle system. Both searches run once behind a flag and keep handles, so every later play
 * reuses them.
 */
#include "game/feedback/moment_particle.h"

#include <algorithm>

#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"

namespace QuillonUtilities {

engine::ParticleSystem* MomentParticle::ParticleSystem() {
    if (!searchedSystem_) {
        // Set before the search and kept even when it finds nothing, so an object without a
        // particle system is searched only once.
        searchedSystem_ = true;
        m_particleSystem = GetGameObject().GetComponent<engine::ParticleSystem>();
    }
    return m_particleSystem.Get();
}

std::vector<MomentParticle*> MomentParticle::Particles() {
    if (!searchedParts_) {
        searchedParts_ = true;
        for (MomentParticle* p : GetGameObject().GetComponentsInChildren<MomentParticle>(true)) particles.emplace_back(p);
    }
    std::vector<MomentParticle*> alive;
    for (const auto& h : particles) {
        if (MomentParticle* p = h.Get()) alive.push_back(p);
    }
    return alive;
}

void MomentParticle::Play() {
    for (MomentParticle* part : Particles()) {
        if (engine::ParticleSystem* system = part->ParticleSystem()) system->Emit(part->burstCount);
    }
}

void MomentParticle::Play(glm::vec4 color) {
    for (MomentParticle* part : Particles()) {
        engine::ParticleSystem* system = part->ParticleSystem();
        if (!system) continue;
        // A copy, because the next line overwrites the setting; putting it back lets a later plain
        // Play burst in the designer's range.
        const engine::ColorRange start = system->Settings().startColor;
        system->SetStartColor(color);
        system->Emit(part->burstCount);
        system->Settings().startColor = start;
    }
}

float MomentParticle::Duration() {
    engine::ParticleSystem* system = ParticleSystem();
    return system ? system->Duration() : 0.0f;
}

float MomentParticle::LongestDuration() {
    float longest = 0.0f;
    // Parts of 0.5, 2 and 1.2 seconds give 2.
    for (MomentParticle* part : Particles()) longest = std::max(longest, part->Duration());
    return longest;
}

}  // namespace QuillonUtilities
