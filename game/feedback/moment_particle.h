#pragma once
// The component of a one-shot effect and of each of its parts: a play makes every part emit its
// `burstCount` particles at once from the effect's particle systems, on top of whatever an
// earlier play left flying.
//
//   effect->Play();                       // every part bursts
//   effect->Play({1, 0.2f, 0.2f, 1});     // every part bursts in this colour; start colours kept
//
// The particle system and the list of parts are found on first use (a part added later is not
// seen); parts destroyed since are skipped.
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace QuillonUtilities {

class MomentParticle : public engine::Component {
public:
    // Designer data: particles emitted per play.
    int burstCount = 30;

    // The particle system on this object, or none.
    engine::ParticleSystem* ParticleSystem();
    // Every MomentParticle of this object and its descendants, this one first.
    std::vector<MomentParticle*> Particles();

    void Play();
    // For each part: its start colour becomes `color` for the burst and is then restored.
    void Play(glm::vec4 color);

    // The duration of this object's particle system (0 without one).
    float Duration();
    // The longest duration among the parts.
    float LongestDuration();

private:
    engine::Handle<engine::ParticleSystem> m_particleSystem;
    bool searchedSystem_ = false;
    std::vector<engine::Handle<MomentParticle>> particles;
    bool searchedParts_ = false;
};

}  // namespace QuillonUtilities
