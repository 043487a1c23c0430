#pragma once
// Named one-shot effects the power parts and devices ask for ("FitEff", "CompleteEff", ...), by
// name and world position. Each goes to the particle manager (whose record the runner's state
// shows under "effects"), or to the player set here; the scene keeps its own short record of the
// requests for the tools that count them (the solver, tests).
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/scene_system.h"

namespace engine {
class Scene;
}

class EffectRequests : public engine::SceneSystem {
public:
    static constexpr std::size_t kLimit = 1000;  // the record keeps the newest
    struct Request {
        std::int64_t frame;
        std::string name;
        glm::vec3 position;
        bool played;
    };
    // Plays the named effect at a position; false when nothing could play it.
    using Player = std::function<bool(std::string_view name, glm::vec3 position)>;

    // The scene's record, made on first use.
    static EffectRequests& Of(engine::Scene& scene);
    // Records the request and plays it (the installed player, else the particle manager).
    static void PlayOneShot(engine::Scene& scene, std::string_view name, glm::vec3 position);

    void SetPlayer(Player player) { player_ = std::move(player); }
    const std::deque<Request>& Requests() const { return requests_; }
    std::size_t CountOf(std::string_view name) const;
    // [{"frame": 12, "name": "FitEff", "position": [x, y, z], "played": false}, ...]
    nlohmann::json StateJson() const;

private:
    std::deque<Request> requests_;
    Player player_;
};
