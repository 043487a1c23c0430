#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/anim/particle_material.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

glm::vec3 RandomDirection(RandomSource& random) {
    const float z = random.Range(-1.0f, 1.0f);
    const float phi = random.Range(0.0f, kTwoPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

}  // namespace

ParticleSystem::ParticleSystem() : ParticleSystem(ParticleSystemSettings{}) {}

ParticleSystem::ParticleSystem(ParticleSystemSettings settings) : settings_(std::move(settings)) {
    SetSharedMaterial(MakeParticleMaterial());
}

template <class F>
void ParticleSystem::ForEachInTree(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren) return;
    // Inactive children are left alone: they start, if they play on awake, when shown.
    for (ParticleSystem* p : GetGameObject().GetComponentsInChildren<ParticleSystem>()) {
        if (p != this) f(*p);
    }
}

void ParticleSystem::Awake() { EnsureSeeded(); }

void ParticleSystem::EnsureSeeded() {
    if (seeded_) return;
    seeded_ = true;
    if (settings_.useAutoRandomSeed) {
        random_.Seed(GetScene().Random().NextU32());
    } else {
        random_.Seed(static_cast<std::uint64_t>(settings_.randomSeed));
    }
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    seeded_ = true;
    random_.Seed(seed);
}

void ParticleSystem::OnEnable() {
    if (settings_.playOnAwake) PlayOwn();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    StopOwn(ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem& p) { p.PlayOwn(); });
}

void ParticleSystem::PlayOwn() {
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEachInTree(withChildren, [behavior](ParticleSystem& p) { p.StopOwn(behavior); });
}

void ParticleSystem::StopOwn(ParticleStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    EnsureSeeded();
    Spawn(count);
}

void ParticleSystem::Update() { Simulate(Time().deltaTime); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Existing particles age and move; the newborn of this step start where they are born.
    glm::vec3 gravity{0.0f, -ParticleSystemSettings::kGravity * settings_.gravityModifier, 0.0f};
    if (settings_.simulationSpace == ParticleSpace::Local) gravity = GetTransform().InverseTransformDirection(gravity);
    const float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float duration = settings_.duration;
        float from = time_;
        float left = dt;
        // One pass per emission cycle the step crosses (a looping system may cross several).
        for (int cycle = 0; cycle < 64 && left > 0.0f && emitting_; ++cycle) {
            const float to = std::min(duration, from + left);
            const bool ends = from + left >= duration;
            for (const ParticleBurst& b : settings_.bursts) {
                const bool inside = b.time >= from && (b.time < to || (ends && !settings_.looping && b.time <= duration));
                if (inside) Spawn(b.count);
            }
            // Counted from the cycle's start, so a cycle emits rate x duration whatever its steps.
            const double rate = settings_.rateOverTime;
            Spawn(static_cast<int>(std::floor(rate * to) - std::floor(rate * from)));
            left -= to - from;
            if (!ends) {
                from = to;
                break;
            }
            if (settings_.looping) {
                from = 0.0f;
            } else {
                from = duration;
                emitting_ = false;
            }
        }
        time_ = from;
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Spawn(int count) {
    const int room = std::max(0, settings_.maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    if (count <= 0) return;
    EnsureSeeded();
    const bool world = settings_.simulationSpace == ParticleSpace::World;
    const Transform& t = GetTransform();
    const ParticleShapeSettings& shape = settings_.shape;
    particles_.reserve(particles_.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        glm::vec3 position{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
        switch (shape.type) {
            case ParticleShape::Point:
                direction = RandomDirection(random_);
                break;
            case ParticleShape::Sphere:
                direction = RandomDirection(random_);
                position = direction * (shape.radius * std::cbrt(random_.NextFloat01()));
                break;
            case ParticleShape::Cone: {
                // A point of the base disc; the further out, the more its direction leans out.
                const float r = std::sqrt(random_.NextFloat01());
                const float phi = random_.Range(0.0f, kTwoPi);
                const glm::vec2 q{r * std::cos(phi), r * std::sin(phi)};
                position = glm::vec3(q * shape.radius, 0.0f);
                direction = glm::normalize(glm::vec3(q * std::tan(glm::radians(shape.angle)), 1.0f));
                break;
            }
        }
        Particle p;
        const float speed = settings_.startSpeed.Draw(random_);
        p.lifetime = settings_.startLifetime.Draw(random_);
        p.size = settings_.startSize.Draw(random_);
        p.color = settings_.startColor.Draw(random_);
        if (world) {
            p.position = t.TransformPoint(position);
            p.velocity = t.TransformDirection(direction) * speed;
        } else {
            p.position = position;
            p.velocity = direction * speed;
        }
        particles_.push_back(p);
    }
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return settings_.simulationSpace == ParticleSpace::World ? particle.position : GetTransform().TransformPoint(particle.position);
}

float ParticleSystem::SizeFactor(const Particle& p) const {
    return settings_.sizeOverLifetime.Empty() ? 1.0f : std::max(0.0f, settings_.sizeOverLifetime.Evaluate(p.age / p.lifetime));
}

float ParticleSystem::AlphaFactor(const Particle& p) const {
    return settings_.alphaOverLifetime.Empty() ? 1.0f : std::clamp(settings_.alphaOverLifetime.Evaluate(p.age / p.lifetime), 0.0f, 1.0f);
}

Bounds ParticleSystem::WorldBounds() const {
    Bounds box;
    for (const Particle& p : particles_) {
        const glm::vec3 c = WorldPosition(p);
        const float half = 0.5f * p.size * SizeFactor(p);
        box.Encapsulate(c - glm::vec3(half));
        box.Encapsulate(c + glm::vec3(half));
    }
    return box;
}

void ParticleSystem::AppendGeometry(const Camera& camera, std::vector<TransientVertex>& vertices, std::vector<std::uint32_t>& indices) const {
    if (particles_.empty()) return;
    const Transform& view = camera.GetTransform();
    const glm::vec3 right = view.Right();
    const glm::vec3 up = view.Up();
    const glm::vec3 forward = view.Forward();
    const glm::vec3 eye = view.Position();
    const glm::vec3 normal = -forward;

    // Far to near, so the soft edges blend over what lies behind them.
    std::vector<std::uint32_t> order(particles_.size());
    std::vector<glm::vec3> centres(particles_.size());
    std::vector<float> depth(particles_.size());
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        centres[i] = WorldPosition(particles_[i]);
        depth[i] = glm::dot(centres[i] - eye, forward);
    }
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return depth[a] > depth[b]; });

    vertices.reserve(vertices.size() + particles_.size() * 4);
    indices.reserve(indices.size() + particles_.size() * 6);
    for (std::uint32_t i : order) {
        const Particle& p = particles_[i];
        const float half = 0.5f * p.size * SizeFactor(p);
        if (half <= 0.0f) continue;
        glm::vec4 color = p.color;
        color.a *= AlphaFactor(p);
        const glm::vec3 c = centres[i];
        const glm::vec3 r = right * half;
        const glm::vec3 u = up * half;
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({c - r - u, normal, {0.0f, 1.0f}, color});
        vertices.push_back({c + r - u, normal, {1.0f, 1.0f}, color});
        vertices.push_back({c + r + u, normal, {1.0f, 0.0f}, color});
        vertices.push_back({c - r + u, normal, {0.0f, 0.0f}, color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace engine
