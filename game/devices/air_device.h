#pragma once
// What the dryer and the ventilation fan share: a propeller that spins while powered, and smoke
// that the first power clears away for good (blown off or sucked in, 0.1 s after it arrives).
#include <string_view>
#include <vector>

#include "engine/anim/particle_system.h"
#include "game/devices/no_battery_object.h"
#include "game/devices/rotate_transform.h"

class AirDevice : public NoBatteryObject {
public:
    static constexpr float kClearDelay = 0.1f;
    static constexpr float kSmokeSpeed = 3.0f;  // units per second

    // Scene data (the propeller is found among the children at creation when not set).
    engine::Handle<RotateTransform> propeller;
    std::vector<engine::Handle<engine::ParticleSystem>> smokeParticles;

    bool IsEnd() const { return isEnd_; }

    void Init() override;
    void OnConnected() override;
    void OnDisconnected() override;

protected:
    void Awake() override;
    // Where a smoke puff that started at `start` is at `t` of its way (0..1).
    virtual glm::vec3 SmokePosition(glm::vec3 start, glm::vec3 propellerPosition, float t) const = 0;

private:
    void ClearSmoke();
    static engine::Routine MoveSmoke(AirDevice& device, engine::Handle<engine::ParticleSystem> smoke, float delay);

    bool isEnd_ = false;
};
