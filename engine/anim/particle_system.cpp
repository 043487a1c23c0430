/*
 * Emits particles, moves them and turns them into quads facing the camera. Update calls Simulate,
 * which ages and moves the living, removes the expired and then passes the counts due from bursts
 * and rate to Spawn; Emit goes to Spawn directly. All of them work on particles_, whose positions
 * and velocities are in the simulation space, and WorldBounds and AppendGeometry carry these into
 * the world when that space is local. emitting_ ends with the last cycle, while playing_ lasts
 * until the remaining particles have died, unless Stop ends both.
 */
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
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
    // An even draw of z spreads directions evenly over the sphere; an even draw of the polar angle
    // would crowd them at the poles.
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
        // This system has already had its turn, so it is skipped should the list contain it.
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
    // Marks the generator as seeded, so a seed given before Awake is not overwritten by
    // EnsureSeeded.
    seeded_ = true;
    random_.Seed(seed);
}

void ParticleSystem::OnEnable() {
    if (settings_.playOnAwake) PlayOwn();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    // Also resets playing_; otherwise PlayOwn would return early when the object is enabled again.
    StopOwn(ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem& p) { p.PlayOwn(); });
}

void ParticleSystem::PlayOwn() {
    // Playing again while playing doesn't restart the cycle. After a stop it starts from 0, beside
    // any particles still alive.
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEachInTree(withChildren, [behavior](ParticleSystem& p) { p.StopOwn(behavior); });
}

void ParticleSystem::StopOwn(ParticleStopBehavior behavior) {
    // Particles kept by StopEmitting still age and move, because Simulate handles them without
    // looking at playing_.
    playing_ = false;
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

// Works on a stopped system too and leaves the cycle time alone; maxParticles still limits the
// count.
void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    EnsureSeeded();
    Spawn(count);
}

void ParticleSystem::Update() { Simulate(Time().deltaTime); }

void ParticleSystem::Simulate(float dt) {
    // With no time passed nothing is emitted either, so a burst at 0 waits for the first real
    // step.
    if (dt <= 0.0f) return;
    // Existing particles age and move; the newborn of this step start where they are born.
    glm::vec3 gravity{0.0f, -ParticleSystemSettings::kGravity * settings_.gravityModifier, 0.0f};
    // Local velocities are in the object's axes, so gravity is turned into them to keep pulling
    // along world -Y.
    if (settings_.simulationSpace == ParticleSpace::Local) gravity = GetTransform().InverseTransformDirection(gravity);
    // Drag 1 over 0.02 s keeps 0.98 of the velocity. The floor at 0 stops a long step from
    // reversing it.
    const float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    // Done before emission, so the places freed here count as room for this step's newborn.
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
                // The interval includes its start but not its end, so a burst on the border of two
                // steps fires once, in the later one. A cycle that doesn't loop has no later step,
                // so its end is included: with duration 1, a burst at 1 fires only without
                // looping.
                const bool inside = b.time >= from && (b.time < to || (ends && !settings_.looping && b.time <= duration));
                if (inside) Spawn(b.count);
            }
            // Counted from the cycle's start, so a cycle emits rate x duration whatever its steps.
            const double rate = settings_.rateOverTime;
            // The difference of floors carries fractions over without storing them: at rate 10,
            // the step from 0 to 0.06 gives 0 and the one from 0.06 to 0.12 gives 1.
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
    // With a limit of 1000 and 990 alive, a burst of 20 yields 10.
    const int room = std::max(0, settings_.maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    if (count <= 0) return;
    EnsureSeeded();
    const bool world = settings_.simulationSpace == ParticleSpace::World;
    const glm::mat4 toWorld = world ? GetTransform().LocalToWorld() : glm::mat4(1.0f);
    const glm::quat turn = world ? GetTransform().Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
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
                // Volume grows with the cube of the radius, so the cube root fills the ball
                // evenly: a draw of 0.125 lands at half the radius.
                position = direction * (shape.radius * std::cbrt(random_.NextFloat01()));
                break;
            case ParticleShape::Cone: {
                // A point of the base disc; the further out, the more its direction leans out.
                const float r = std::sqrt(random_.NextFloat01());
                const float phi = random_.Range(0.0f, kTwoPi);
                // The square root in r does the same for the disc's area: 0.25 gives half the
                // radius. q also sets the lean, from straight ahead at the centre to the full
                // angle at the rim.
                const glm::vec2 q{r * std::cos(phi), r * std::sin(phi)};
                position = glm::vec3(q * shape.radius, 0.0f);
                direction = glm::normalize(glm::vec3(q * std::tan(glm::radians(shape.angle)), 1.0f));
                break;
            }
        }
        Particle p;
        // The order of these draws decides what a fixed seed produces; reordering them changes the
        // particles.
        const float speed = settings_.startSpeed.Draw(random_);
        p.lifetime = settings_.startLifetime.Draw(random_);
        p.size = settings_.startSize.Draw(random_);
        p.color = settings_.startColor.Draw(random_);
        p.position = world ? glm::vec3(toWorld * glm::vec4(position, 1.0f)) : position;
        // Only turned, not put through the matrix as the position is, so its length stays the
        // drawn speed.
        p.velocity = (world ? turn * direction : direction) * speed;
        particles_.push_back(p);
    }
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return settings_.simulationSpace == ParticleSpace::World ? particle.position : GetTransform().TransformPoint(particle.position);
}

float ParticleSystem::SizeFactor(const Particle& p) const {
    // Expired particles are removed in Simulate, so this ratio stays below 1 there. A curve that
    // dips below 0 counts as size 0.
    return settings_.sizeOverLifetime.Empty() ? 1.0f : std::max(0.0f, settings_.sizeOverLifetime.Evaluate(p.age / p.lifetime));
}

float ParticleSystem::AlphaFactor(const Particle& p) const {
    return settings_.alphaOverLifetime.Empty() ? 1.0f : std::clamp(settings_.alphaOverLifetime.Evaluate(p.age / p.lifetime), 0.0f, 1.0f);
}

Bounds ParticleSystem::WorldBounds() const {
    // In the simulation space first; a local box is then carried into the world whole.
    Bounds box;
    for (const Particle& p : particles_) {
        const float half = 0.5f * p.size * SizeFactor(p);
        box.Encapsulate(p.position - glm::vec3(half));
        box.Encapsulate(p.position + glm::vec3(half));
    }
    if (box.empty || settings_.simulationSpace == ParticleSpace::World) return box;
    return box.Transformed(GetTransform().LocalToWorld());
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
    const bool local = settings_.simulationSpace == ParticleSpace::Local;
    const glm::mat4 toWorld = local ? GetTransform().LocalToWorld() : glm::mat4(1.0f);
    const std::size_t count = particles_.size();
    struct Item {
        float depth;
        std::uint32_t index;
        glm::vec3 centre;
    };
    std::vector<Item> order(count);
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 c = local ? glm::vec3(toWorld * glm::vec4(particles_[i].position, 1.0f)) : particles_[i].position;
        // Depth is measured along the view direction, not as distance from the eye, which suits
        // quads that all face the same way.
        order[i] = {glm::dot(c - eye, forward), static_cast<std::uint32_t>(i), c};
    }
    // The index settles equal depths, so the result doesn't depend on how std::sort, which is not
    // stable, arranges ties.
    std::sort(order.begin(), order.end(), [](const Item& a, const Item& b) { return a.depth > b.depth || (a.depth == b.depth && a.index < b.index); });

    std::size_t v = vertices.size();
    std::size_t n = indices.size();
    // Makes room for one quad per particle; v and n then mark how much is really written, and the
    // tail is cut off at the end.
    vertices.resize(v + count * 4);
    indices.resize(n + count * 6);
    for (const Item& item : order) {
        const Particle& p = particles_[item.index];
        const float half = 0.5f * p.size * SizeFactor(p);
        if (half <= 0.0f) continue;
        glm::vec4 color = p.color;
        color.a *= AlphaFactor(p);
        const glm::vec3 r = right * half;
        const glm::vec3 u = up * half;
        const glm::vec3 c = item.centre;
        // Counts the vertices already in the buffer, so the indices hold for the whole of it.
        const auto base = static_cast<std::uint32_t>(v);
        vertices[v++] = {c - r - u, normal, {0.0f, 1.0f}, color};
        vertices[v++] = {c + r - u, normal, {1.0f, 1.0f}, color};
        vertices[v++] = {c + r + u, normal, {1.0f, 0.0f}, color};
        vertices[v++] = {c - r + u, normal, {0.0f, 0.0f}, color};
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices[n++] = base + k;
    }
    // Particles too small to see leave no quad.
    vertices.resize(v);
    indices.resize(n);
}

}  // namespace engine
