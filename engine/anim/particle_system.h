#pragma once
// A particle system: a component that emits small soft spots, moves them each frame and draws
// them as camera-facing billboards with the transparent objects.
//
//   auto& sparks = object.AddComponent<engine::ParticleSystem>();
//   sparks.Settings().looping = false;
//   sparks.Settings().shape.type = engine::ParticleShape::Sphere;
//   sparks.Play();            // emits over its duration (rate and bursts), children too
//   sparks.Emit(30);          // 30 at once, playing or not
//   sparks.SetStartColor({1, 0.8f, 0.2f, 1});
//
// Simulation: in frame phase 3 (Update) with the frame's scaled time, the same headless and in
// the window; drawing only reads it. Random draws come from the system's own random source,
// seeded when it wakes with one draw from the scene's random source (or from the settings' fixed
// seed), so a run with the same scene seed makes the same particles, and the number of particles
// an effect makes does not shift the random numbers the rest of the game draws.
//
// States: Play starts a cycle of `duration` seconds of emission. A looping system plays until
// Stop. A system that does not loop stops emitting at the end of its duration and stops playing
// once its last particle has died. IsPlaying is false at once after Stop; particles already
// emitted live on (unless cleared) and are simulated and drawn whether the system plays or not.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/particle_settings.h"
#include "engine/core/random_source.h"
#include "engine/render/transient_renderer.h"

namespace engine {

class ParticleSystem : public TransientRenderer {
public:
    struct Particle {
        glm::vec3 position{0.0f};  // in the simulation space
        glm::vec3 velocity{0.0f};  // likewise, units per second
        glm::vec4 color{1.0f};
        float size = 1.0f;
        float lifetime = 1.0f;
        float age = 0.0f;
    };

    ParticleSystem();
    explicit ParticleSystem(ParticleSystemSettings settings);

    ParticleSystemSettings& Settings() { return settings_; }
    const ParticleSystemSettings& Settings() const { return settings_; }
    void SetSettings(ParticleSystemSettings settings) { settings_ = std::move(settings); }
    float Duration() const { return settings_.duration; }
    // The start colour new particles take (the first of the two when it is a range).
    glm::vec4 StartColor() const { return settings_.startColor.min; }
    void SetStartColor(glm::vec4 color) { settings_.startColor = ColorRange(color); }

    // Playing a system that is already playing changes nothing.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every particle now.
    void Clear(bool withChildren = true);
    // Emits `count` particles at once (fewer when maxParticles is reached), at the object's pose.
    void Emit(int count);

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    // Playing, or with particles left.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    std::size_t ParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    glm::vec3 WorldPosition(const Particle& particle) const;
    // Seconds into the current emission cycle.
    float PlaybackTime() const { return time_; }

    // One step of `dt` seconds: what each frame's Update does with the scaled frame time.
    void Simulate(float dt);
    // Restarts the random draws from this seed.
    void SetRandomSeed(std::uint32_t seed);

    Bounds WorldBounds() const override;
    void AppendGeometry(const Camera& camera, std::vector<TransientVertex>& vertices, std::vector<std::uint32_t>& indices) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PlayOwn();
    void StopOwn(ParticleStopBehavior behavior);
    void Spawn(int count);
    void EnsureSeeded();
    float SizeFactor(const Particle& p) const;
    float AlphaFactor(const Particle& p) const;
    template <class F>
    void ForEachInTree(bool withChildren, F&& f);

    ParticleSystemSettings settings_;
    std::vector<Particle> particles_;
    RandomSource random_;
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
