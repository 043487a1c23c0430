#pragma once
// Named one-shot effects played at a world position, fire and forget:
//
//   ParticleManager* effects = ParticleManager::Instance();
//   effects->PlayOneShot("FitEff", socketPosition + glm::vec3(0, 1, 0));
//   effects->PlayOneShot("ClashRumbaEff", contactPoint, glm::quat(1, 0, 0, 0));
//   effects->PlayOneShot("CompleteEff", position, stageObject);          // moves with stageObject
//   effects->PlayOneShot("CoinGetEff", position, glm::vec4(1, 0.8f, 0, 1)); // in this colour
//
// Each name is one shared instance, loaded on first use from the resource folder "Particles/"
// (content/particles/<name>.json, effect_definition.h), made once under the manager and kept for
// the scene. A play places the instance and makes every part burst, without clearing what earlier
// plays left flying; one duration of its main particle system later (game time) the instance is
// back with the manager. A later play does not cancel an earlier play's return.
//
// Played under a parent, the instance follows the parent's pose until its return, but stays the
// manager's child: a stage object torn down with the stage therefore never takes the shared
// instance with it, and the next play of that name still shows.
//
// A name without a file plays nothing; its first request logs "can't loaded <name> because not
// found file in Particles/". A broken file is logged once, naming the file and what is wrong.
//
// Every request is recorded for the runner's state, newest last:
//   {"requests": [{"frame": 12, "name": "FitEff", "position": [0, 1, 0], "played": true}, ...]}
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/handle.h"
#include "game/feedback/moment_particle.h"
#include "game/kit/singleton_component.h"

namespace QuillonUtilities {

class ParticleManager : public SingletonComponent<ParticleManager> {
public:
    static constexpr std::string_view kTypeName = "ParticleManager";
    static constexpr std::string_view kResourceFolder = "Particles/";
    static constexpr std::size_t kRequestLimit = 1000;  // the request record keeps the newest

    // Scene data: effects loaded when the manager is created.
    std::vector<std::string> preloadParticleNames;
    std::vector<std::string> preloadMomentParticleNames;

    // Each returns the instance played, or none when the effect does not exist. A parent of none
    // (or the manager itself) leaves the instance where it is put.
    MomentParticle* PlayOneShot(std::string_view name, glm::vec3 position);
    MomentParticle* PlayOneShot(std::string_view name, glm::vec3 position, glm::quat rotation);
    MomentParticle* PlayOneShot(std::string_view name, glm::vec3 position, engine::GameObject* parent);
    MomentParticle* PlayOneShot(std::string_view name, glm::vec3 position, glm::quat rotation, engine::GameObject* parent);
    // Coloured: every part bursts in `color`; the return waits for the longest part.
    MomentParticle* PlayOneShot(std::string_view name, glm::vec3 position, glm::vec4 color);
    MomentParticle* PlayOneShot(std::string_view name, glm::vec3 position, glm::quat rotation, glm::vec4 color);
    MomentParticle* PlayOneShot(std::string_view name, glm::vec3 position, glm::vec4 color, engine::GameObject* parent);
    MomentParticle* PlayOneShot(std::string_view name, glm::vec3 position, glm::quat rotation, glm::vec4 color, engine::GameObject* parent);

    // The shared instance of `name`: from the cache, else loaded and made (cached when found).
    MomentParticle* GetMomentParticle(std::string_view name);
    // The object the instance of `name` plays under now, or none while it is with the manager.
    engine::GameObject* PlayingUnder(std::string_view name) const;
    std::size_t LoadedCount() const { return momentParticleDictionary.size(); }

    nlohmann::json StateJson() const;

protected:
    void OnSingletonAwake() override;
    void LateUpdate() override;

private:
    struct Entry {
        engine::Handle<MomentParticle> instance;
        engine::Handle<engine::GameObject> parent;  // followed until the return
        glm::vec3 localPosition{0.0f};              // the pose in the parent's frame
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Request {
        std::int64_t frame;
        std::string name;
        glm::vec3 position;
        std::optional<glm::vec4> color;
        bool played;
    };

    MomentParticle* Play(std::string_view name, glm::vec3 position, glm::quat rotation, std::optional<glm::vec4> color, engine::GameObject* parent);
    void Follow(Entry& entry);
    void Record(std::string_view name, glm::vec3 position, std::optional<glm::vec4> color, bool played);

    std::map<std::string, Entry, std::less<>> momentParticleDictionary;
    std::set<std::string, std::less<>> reported_;  // names whose missing or broken file was logged
    std::deque<Request> requests_;
};

}  // namespace QuillonUtilities
