/*
 * Keeps a rope's settings and lays its particles evenly along the spawn curve. Changes to the
 * curve or the particle count only mark the layout as due; the next read, or Start, builds it. The
 * other setters keep the particles and wake the rope so that the new value takes effect. While
 * enabled, the rope is listed in its scene's RopeSystem.
 */
#include "engine/rope/rope.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/rope/rope_system.h"

namespace engine {
namespace {
constexpr int kMaxParticles = 200;
}

void Rope::AddSpawnPoint(glm::vec3 localPoint) {
    spawnPoints_.push_back(localPoint);
    due_ = true;
}

void Rope::ClearSpawnPoints() {
    spawnPoints_.clear();
    due_ = true;
}

void Rope::SetRadius(float radius) {
    // The floor keeps the radius above zero, since BuildNow divides by it. The particles stay as
    // they are; an automatic count uses the new radius only at the next build.
    radius_ = std::max(radius, 1e-3f);
    WakeUp();
}

void Rope::SetEnergyLoss(float energyLoss) {
    energyLoss_ = std::clamp(energyLoss, 0.0f, 1.0f);
    WakeUp();
}

void Rope::SetFriction(float friction) {
    friction_ = std::clamp(friction, 0.0f, 1.0f);
    WakeUp();
}

void Rope::SetMaxBend(float degrees) {
    maxBend_ = std::clamp(degrees, 0.0f, 180.0f);
    WakeUp();
}

void Rope::SetCollisionMask(std::uint32_t mask) {
    collisionMask_ = mask;
    WakeUp();
}

void Rope::WakeUp() {
    asleep_ = false;
    quietSteps_ = 0;
    // Forgetting the recorded surroundings makes the rope judge its rest afresh, not against what
    // it touched before.
    lastSurroundings_.clear();
}

void Rope::SetParticleCount(int count) {
    // Zero or less asks for the automatic count; 1 becomes 2, because a segment needs two ends.
    requestedCount_ = count <= 0 ? 0 : std::clamp(count, 2, kMaxParticles);
    due_ = true;
}

int Rope::ParticleCount() const {
    BuildIfDue();
    return static_cast<int>(positions_.size());
}

glm::vec3 Rope::ParticlePosition(int index) const {
    BuildIfDue();
    if (index < 0 || index >= static_cast<int>(positions_.size())) return glm::vec3(0.0f);
    return positions_[static_cast<std::size_t>(index)];
}

const std::vector<glm::vec3>& Rope::ParticlePositions() const {
    BuildIfDue();
    return positions_;
}

float Rope::RestLength() const {
    BuildIfDue();
    return restLength_;
}

float Rope::CurrentLength() const {
    BuildIfDue();
    float length = 0.0f;
    for (std::size_t i = 1; i < positions_.size(); ++i) length += glm::distance(positions_[i - 1], positions_[i]);
    return length;
}

void Rope::Build() { BuildNow(); }

void Rope::BuildIfDue() const {
    // Laying the particles out is a cache fill, not a change the reader can see as such.
    if (due_) const_cast<Rope*>(this)->BuildNow();
}

void Rope::BuildNow() {
    // Everything from the old layout is dropped first, so a curve with fewer than two points
    // leaves an empty rope with zero lengths.
    due_ = false;
    WakeUp();
    positions_.clear();
    previous_.clear();
    velocities_.clear();
    lastPinIndices_.clear();
    lastPinPoints_.clear();
    restLength_ = 0.0f;
    segmentRest_ = 0.0f;
    if (spawnPoints_.size() < 2) return;

    const Transform& t = GetTransform();
    std::vector<glm::vec3> curve;
    std::vector<float> along{0.0f};
    // Spawn points go through the object's transform here, once; moving the object later does not
    // move particles already laid.
    for (const glm::vec3& p : spawnPoints_) curve.push_back(t.TransformPoint(p));
    for (std::size_t i = 1; i < curve.size(); ++i) along.push_back(along.back() + glm::distance(curve[i - 1], curve[i]));
    restLength_ = along.back();

    int count = requestedCount_;
    // A curve 1 unit long with radius 0.1 gives ceil(1 / 0.15) + 1 = 8 particles, and so 7
    // segments of about 0.143.
    if (count == 0) {
        // Clamped as a float: a very long rope or a tiny radius asks for more than an int holds.
        const float wanted = std::ceil(restLength_ / (1.5f * radius_)) + 1.0f;
        count = std::isfinite(wanted) ? static_cast<int>(std::clamp(wanted, 2.0f, static_cast<float>(kMaxParticles))) : kMaxParticles;
    }
    count = std::clamp(count, 2, kMaxParticles);
    segmentRest_ = restLength_ / static_cast<float>(count - 1);

    // The distance s only grows, so the search resumes from the last piece. With curve points at
    // 0, 1 and 3 along, s = 2 stops at piece 2 with f = 0.5. Repeated spawn points make a piece of
    // no length, where f stays 0 and avoids a division by zero.
    std::size_t piece = 1;
    for (int i = 0; i < count; ++i) {
        const float s = segmentRest_ * static_cast<float>(i);
        while (piece + 1 < curve.size() && along[piece] < s) ++piece;
        const float span = along[piece] - along[piece - 1];
        const float f = span > 1e-9f ? std::clamp((s - along[piece - 1]) / span, 0.0f, 1.0f) : 0.0f;
        positions_.push_back(glm::mix(curve[piece - 1], curve[piece], f));
    }
    // Equal previous positions and zero velocities start the rope at rest.
    previous_ = positions_;
    velocities_.assign(positions_.size(), glm::vec3(0.0f));
}

void Rope::Start() { BuildIfDue(); }

void Rope::OnEnable() { RopeSystem::Of(GetScene()).ropes_.push_back(this); }

void Rope::OnDisable() {
    if (auto* system = GetScene().GetSystem<RopeSystem>()) std::erase(system->ropes_, this);
}

}  // namespace engine
