/*
 * Plays effects by name through a dictionary holding one instance and its follow state per name.
 * Every PlayOneShot ends in Play, which gets the instance, records the request, places it, notes
 * the parent's frame, bursts and schedules the return. Between the burst and the return,
 * LateUpdate moves the instance along with its parent. Entries hold handles, so a destroyed
 * instance or parent reads as none and is dealt with at the next use.
 */
#include "game/feedback/particle_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "game/feedback/effect_definition.h"
#include "game/kit/component_extentsions.h"

namespace QuillonUtilities {
namespace {

// The w part comes first, so this is the identity rotation.
constexpr glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

nlohmann::json Json(glm::vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }
nlohmann::json Json(glm::vec4 v) { return nlohmann::json::array({v.r, v.g, v.b, v.a}); }

}  // namespace

void ParticleManager::OnSingletonAwake() {
    // Called only to fill the dictionary, so the first play need not load. A name that loads and
    // stands in both lists is made once, as the second call finds it cached.
    for (const std::string& name : preloadParticleNames) GetMomentParticle(name);
    for (const std::string& name : preloadMomentParticleNames) GetMomentParticle(name);
}

MomentParticle* ParticleManager::GetMomentParticle(std::string_view name) {
    if (auto it = momentParticleDictionary.find(name); it != momentParticleDictionary.end()) {
        if (MomentParticle* instance = it->second.instance.Get()) return instance;
        // Someone destroyed the shared instance: make it again rather than play nothing.
        momentParticleDictionary.erase(it);
    }
    // A failed load leaves no entry behind, so every request for that name tries the file again;
    // reported_ only limits the logging.
    EffectLoad load = LoadEffectDefinition(name);
    if (load.status != EffectLoad::Status::Loaded) {
        if (reported_.insert(std::string(name)).second) {
            if (load.status == EffectLoad::Status::Missing) {
                engine::Log::Warning("can't loaded " + std::string(name) + " because not found file in " + std::string(kResourceFolder));
            } else {
                std::string why;
                for (const std::string& p : load.problems) why += (why.empty() ? "" : "; ") + p;
                engine::Log::Error("particle effect " + (load.file.empty() ? "\"" + std::string(name) + "\"" : load.file) + " " + why + "; it plays nothing");
            }
        }
        return nullptr;
    }
    // An effect can load and still have problems: these are logged once and the effect is built
    // and played all the same.
    if (!load.problems.empty() && reported_.insert(std::string(name)).second) {
        for (const std::string& p : load.problems) engine::Log::Error("particle effect " + load.file + ": " + p);
    }
    engine::GameObject& root = GetScene().CreateObject(std::string(name), &GetGameObject());
    BuildEffect(root, load.effect);
    MomentParticle* instance = root.GetComponent<MomentParticle>();
    momentParticleDictionary.emplace(std::string(name), Entry{instance, {}, {}, kNoRotation});
    return instance;
}

// The overloads differ only in what they fill in: no rotation becomes kNoRotation, no colour
// nullopt and no parent nullptr.
MomentParticle* ParticleManager::PlayOneShot(std::string_view name, glm::vec3 position) {
    return Play(name, position, kNoRotation, std::nullopt, nullptr);
}
MomentParticle* ParticleManager::PlayOneShot(std::string_view name, glm::vec3 position, glm::quat rotation) {
    return Play(name, position, rotation, std::nullopt, nullptr);
}
MomentParticle* ParticleManager::PlayOneShot(std::string_view name, glm::vec3 position, engine::GameObject* parent) {
    return Play(name, position, kNoRotation, std::nullopt, parent);
}
MomentParticle* ParticleManager::PlayOneShot(std::string_view name, glm::vec3 position, glm::quat rotation, engine::GameObject* parent) {
    return Play(name, position, rotation, std::nullopt, parent);
}
MomentParticle* ParticleManager::PlayOneShot(std::string_view name, glm::vec3 position, glm::vec4 color) {
    return Play(name, position, kNoRotation, color, nullptr);
}
MomentParticle* ParticleManager::PlayOneShot(std::string_view name, glm::vec3 position, glm::quat rotation, glm::vec4 color) {
    return Play(name, position, rotation, color, nullptr);
}
MomentParticle* ParticleManager::PlayOneShot(std::string_view name, glm::vec3 position, glm::vec4 color, engine::GameObject* parent) {
    return Play(name, position, kNoRotation, color, parent);
}
MomentParticle* ParticleManager::PlayOneShot(std::string_view name, glm::vec3 position, glm::quat rotation, glm::vec4 color,
                                             engine::GameObject* parent) {
    return Play(name, position, rotation, color, parent);
}

MomentParticle* ParticleManager::Play(std::string_view name, glm::vec3 position, glm::quat rotation, std::optional<glm::vec4> color,
                                      engine::GameObject* parent) {
    MomentParticle* instance = GetMomentParticle(name);
    // Recorded before the early return, so a request for an effect that could not be made still
    // shows, with played false.
    Record(name, position, color, instance != nullptr);
    if (!instance) return nullptr;
    // A non-null instance means GetMomentParticle has just found or added this entry, so the
    // lookup cannot miss.
    Entry& entry = momentParticleDictionary.find(name)->second;
    // Must come before the burst, so that the particles are emitted from the new pose and not from
    // the previous play's.
    instance->GetTransform().SetPositionAndRotation(position, rotation);
    if (parent && parent != &GetGameObject() && parent->IsAlive()) {
        const engine::Transform& p = parent->GetTransform();
        entry.parent = parent;
        // With an unrotated, unscaled parent at (10, 0, 0), a play at (10, 1, 0) stores (0, 1, 0).
        // When the parent has moved to (12, 0, 0), Follow puts the instance at (12, 1, 0).
        entry.localPosition = p.InverseTransformPoint(position);
        entry.localRotation = glm::inverse(p.Rotation()) * rotation;
    } else {
        // Also ends the following begun by an earlier play of this name, which would otherwise
        // pull the instance away from its new position.
        entry.parent.Reset();
    }
    float duration = 0.0f;
    if (color) {
        instance->Play(*color);
        // If the main system lasts 1 second and another part 3, a coloured play returns after 3
        // seconds and a plain one after 1.
        duration = instance->LongestDuration();
    } else {
        instance->Play();
        duration = instance->Duration();
    }
    // Back with the manager one duration later; each play schedules its own return.
    ComponentExtentsions::Delay(*this, duration, [this, key = std::string(name)] {
        // Looked up by name because the entry may have been erased and made again during the
        // delay, which would leave a captured reference dangling. With a duration of 1 second and
        // plays at 0 and 0.5, the first return clears the parent at 1, for the second play too.
        if (auto it = momentParticleDictionary.find(key); it != momentParticleDictionary.end()) it->second.parent.Reset();
    });
    return instance;
}

engine::GameObject* ParticleManager::PlayingUnder(std::string_view name) const {
    auto it = momentParticleDictionary.find(name);
    return it == momentParticleDictionary.end() ? nullptr : it->second.parent.Get();
}

void ParticleManager::Follow(Entry& entry) {
    MomentParticle* instance = entry.instance.Get();
    engine::GameObject* parent = entry.parent.Get();
    // When either object is gone the link is dropped, and a surviving instance stays at its last
    // pose.
    if (!instance || !parent) {
        entry.parent.Reset();
        return;
    }
    const engine::Transform& p = parent->GetTransform();
    // The stored rotation is the parent's inverse times the wanted one, so multiplying by the
    // parent's current rotation on the left restores it, turned by whatever the parent has turned
    // since.
    instance->GetTransform().SetPositionAndRotation(p.TransformPoint(entry.localPosition), p.Rotation() * entry.localRotation);
}

void ParticleManager::LateUpdate() {
    for (auto& [name, entry] : momentParticleDictionary) {
        if (entry.parent) Follow(entry);
    }
}

void ParticleManager::Record(std::string_view name, glm::vec3 position, std::optional<glm::vec4> color, bool played) {
    requests_.push_back({GetScene().Time().frameCount, std::string(name), position, color, played});
    // Each call adds one request, so removing one is enough to hold the limit: the 1001st pushes
    // out the oldest.
    if (requests_.size() > kRequestLimit) requests_.pop_front();
}

nlohmann::json ParticleManager::StateJson() const {
    nlohmann::json requests = nlohmann::json::array();
    for (const Request& r : requests_) {
        nlohmann::json entry{{"frame", r.frame}, {"name", r.name}, {"position", Json(r.position)}, {"played", r.played}};
        // A play without a colour gets no "color" key at all, so readers must treat it as
        // optional.
        if (r.color) entry["color"] = Json(*r.color);
        requests.push_back(std::move(entry));
    }
    return {{"requests", std::move(requests)}};
}

}  // namespace QuillonUtilities
