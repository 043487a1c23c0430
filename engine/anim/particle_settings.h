#pragma once
// What a particle system emits and how its particles move: the designer's side of
// engine::ParticleSystem, readable from a settings file:
//
//   {"duration": 1, "looping": false, "playOnAwake": false,
//    "startLifetime": [0.4, 0.8], "startSpeed": [2, 4], "startSize": [0.1, 0.3],
//    "startColor": [1, 0.9, 0.3, 1], "startColor2": [1, 0.6, 0.1, 1],
//    "gravityModifier": 0.5, "drag": 1, "maxParticles": 200, "simulationSpace": "World",
//    "rateOverTime": 0, "bursts": [{"time": 0, "count": 20}],
//    "shape": {"type": "Sphere", "radius": 0.2},
//    "sizeOverLifetime": {"keys": [...]}, "alphaOverLifetime": {"keys": [...]}}
//
// A range is [value] or [min, max]: each particle draws its own value uniformly between the two.
// With "startColor2" each particle's colour is a random blend between the two colours.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/anim/curve.h"

namespace engine {

class RandomSource;
class SettingsReader;

enum class ParticleShape {
    Point,   // from one point, in every direction
    Sphere,  // from inside a ball of `radius`, outwards
    Cone,    // from a disc of `radius` across the object's forward (+Z), spreading by `angle`
};
enum class ParticleSpace {
    Local,  // particles move with the system's object
    World,  // particles stay where they were born when the object moves
};
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}  // NOLINT: a constant converts
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float Draw(RandomSource& random) const;
    bool operator==(const FloatRange&) const = default;
};

struct ColorRange {
    glm::vec4 min{1.0f};
    glm::vec4 max{1.0f};
    ColorRange() = default;
    ColorRange(glm::vec4 color) : min(color), max(color) {}  // NOLINT: one colour converts
    ColorRange(glm::vec4 a, glm::vec4 b) : min(a), max(b) {}
    glm::vec4 Draw(RandomSource& random) const;
    bool operator==(const ColorRange&) const = default;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 0;
    void Read(SettingsReader& r);
};

struct ParticleShapeSettings {
    ParticleShape type = ParticleShape::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // degrees, cones only
    void Read(SettingsReader& r);
};

struct ParticleSystemSettings {
    static constexpr int kMaxParticlesLimit = 100000;
    static constexpr float kGravity = 9.81f;  // units per second squared, along world -Y

    float duration = 5.0f;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;  // plays each time the object becomes active
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    ColorRange startColor;
    float gravityModifier = 0.0f;  // times kGravity
    float drag = 0.0f;             // share of its speed a particle loses per second
    int maxParticles = 1000;       // emission beyond this is dropped
    ParticleSpace simulationSpace = ParticleSpace::Local;
    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShapeSettings shape;
    AnimationCurve sizeOverLifetime;   // size factor over the particle's life (0..1); none: 1
    AnimationCurve alphaOverLifetime;  // alpha factor likewise; none: 1
    // Without an automatic seed the system draws the same particles on every play of every run.
    bool useAutoRandomSeed = true;
    std::int64_t randomSeed = 0;

    // Fields of the wrong type are reported by the reader; Validate reports the rest.
    void Read(SettingsReader& r);
    // Puts every field outside its allowed range back to its value in `defaults`; one line per
    // field so mended, naming it with `prefix` before its name
    // ("field \"system.startLifetime\" must be above 0, ...; using its default").
    std::vector<std::string> Validate(const ParticleSystemSettings& defaults, std::string_view prefix = {});
    std::vector<std::string> Validate() { return Validate(ParticleSystemSettings{}); }

private:
    // Ranges and colours of the wrong length (field, why), reported by Validate.
    std::vector<std::pair<std::string, std::string>> readProblems_;
};

}  // namespace engine
