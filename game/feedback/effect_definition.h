#pragma once
// One-shot effects as data: the effect "CompleteEff" is content/particles/CompleteEff.json, read
// from the resource folder "Particles/":
//
//   {"burstCount": 30,
//    "system": {"duration": 1.2, "startSpeed": [2, 5], "startColor": [1, 0.85, 0.2, 1], ...},
//    "parts": [{"name": "Sparks", "position": [0, 0.2, 0], "burstCount": 12, "system": {...}}]}
//
// The root and every part is an object with a particle system (engine/anim/particle_settings.h
// lists its fields) and a MomentParticle emitting `burstCount` particles per play. A part's
// "position" and "rotation" (Euler degrees) are local to the object above it. Systems of an effect
// start from one-shot defaults: no emission of their own (no rate, no play on awake, no loop),
// particles left where they are born (world space), duration 1 s.
//
// Loading checks the file: JSON that does not parse or is not an object gives Invalid; a field
// of the wrong type or out of range is logged naming the file and the field (e.g.
// "parts[0].system.startLifetime") and keeps its default.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/particle_settings.h"

namespace engine {
class GameObject;
class SettingsReader;
}  // namespace engine

namespace QuillonUtilities {

struct EffectPartDefinition {
    static constexpr int kMaxBurstCount = 10000;

    std::string name;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    int burstCount = 30;
    engine::ParticleSystemSettings system = OneShotDefaults();
    std::vector<EffectPartDefinition> parts;

    static engine::ParticleSystemSettings OneShotDefaults();
    void Read(engine::SettingsReader& r);
    // Mends out-of-range fields of this part and its parts, with one line each.
    void Validate(std::string_view prefix, std::vector<std::string>& problems);

private:
    std::vector<std::string> lengthProblems_;  // "position"/"rotation" lists of the wrong length
};

struct EffectLoad {
    enum class Status { Loaded, Missing, Invalid };
    Status status = Status::Missing;
    EffectPartDefinition effect;
    std::string file;                   // the file read (or looked for)
    std::vector<std::string> problems;  // Loaded with mended fields, or why it is Invalid
};

inline constexpr std::string_view kParticleFolder = "particles";

// Reads content/particles/<name>.json. A name that is empty or could leave that folder is
// Invalid without touching the file system. Logs nothing: the caller decides.
EffectLoad LoadEffectDefinition(std::string_view name);

// Fills `root` (named after the effect) with the effect's particle systems, moment particles and
// part objects.
void BuildEffect(engine::GameObject& root, const EffectPartDefinition& effect);

}  // namespace QuillonUtilities
