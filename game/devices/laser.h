#pragma once
// A laser: powered, it draws a beam from its nozzle that grows a unit a frame at first and is then
// traced again every frame, reflected by mirrors ("Miror"), stopped by walls and moving objects,
// and powering the solar panel it reaches, taking the stage coins it passes. Done while plugged.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/query.h"
#include "game/devices/no_battery_object.h"
#include "game/feedback/base_effect.h"
#include "game/power/custom_line.h"

class Laser : public NoBatteryObject {
public:
    static constexpr float kBeamRadius = 0.3f;
    static constexpr float kMaxLength = 200.0f;
    static constexpr float kGrowStep = 1.0f;
    static constexpr float kTraceStep = 40.0f;

    // Scene data (line and nozzle are found among the children at creation when not set).
    engine::Handle<CustomLine> line;
    engine::Handle<engine::GameObject> nozzle;
    std::uint32_t mask = 0;  // the layers the beam meets
    engine::Handle<BaseEffect> glowEffect;

    bool IsFirstAnimation() const { return isFirstAnimation_; }
    std::string_view Kind() const override { return "Laser"; }

    void Init() override;
    void OnConnected() override;
    void OnDisconnected() override;

    // The direction after a hit: reflected by a mirror, zero where the beam stops, else unchanged.
    glm::vec3 GetNextDirection(const engine::RaycastHit& hit, glm::vec3 direction);
    // One trace of the beam with step length `step`, waiting a frame after each step when `wait`.
    static engine::Routine Trace(Laser& laser, float step, bool wait);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // Coins are triggers, which the beam's casts pass by: each piece of the beam sweeps them apart,
    // nearest first, and takes them as the beam reaches them. Other triggers neither stop nor turn it.
    std::vector<engine::RaycastHit> CoinsAlong(glm::vec3 from, glm::vec3 to) const;
    static void TakeCoins(std::vector<engine::RaycastHit>& coins, float reached);
    static engine::Routine LightAnimation(Laser& laser);
    void StartLight();

    bool isFirstAnimation_ = true;
    std::set<std::string> reportedPanels_;
};
