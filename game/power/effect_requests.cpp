/*
 * Plays named effects and keeps a record of the requests for each scene. A request is recorded
 * whether or not it played, so a count tells what was asked for, not what was seen. Counts and the
 * JSON cover only the requests still kept.
 */
#include "game/power/effect_requests.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "game/feedback/particle_manager.h"

EffectRequests& EffectRequests::Of(engine::Scene& scene) {
    if (auto* existing = scene.GetSystem<EffectRequests>()) return *existing;
    return scene.AddSystem(std::make_unique<EffectRequests>());
}

void EffectRequests::PlayOneShot(engine::Scene& scene, std::string_view name, glm::vec3 position) {
    EffectRequests& self = Of(scene);
    bool played = false;
    // An installed player replaces the particle manager altogether: when it answers false, the
    // manager is not tried.
    if (self.player_) {
        played = self.player_(name, position);
    } else if (auto* effects = QuillonUtilities::ParticleManager::Instance()) {
        played = effects->PlayOneShot(name, position) != nullptr;
    }
    self.requests_.push_back({scene.Time().frameCount, std::string(name), position, played});
    // One request comes in per call, so dropping one is enough: the 1001st pushes out the oldest.
    if (self.requests_.size() > kLimit) self.requests_.pop_front();
}

std::size_t EffectRequests::CountOf(std::string_view name) const {
    std::size_t n = 0;
    for (const auto& r : requests_) n += r.name == name;
    return n;
}

nlohmann::json EffectRequests::StateJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& r : requests_) {
        out.push_back({{"frame", r.frame}, {"name", r.name}, {"position", {r.position.x, r.position.y, r.position.z}}, {"played", r.played}});
    }
    return out;
}
