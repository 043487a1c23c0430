#pragma once
// A fan: never holds up the stage (done from Init). Powered, it spins, hums and blows the stage's
// papers away from itself for as long as no wall stands between it and them.
#include <string_view>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "game/devices/no_battery_object.h"
#include "game/devices/rotate_transform.h"
#include "game/feedback/sound_effect.h"

class Fan : public NoBatteryObject {
public:
    static constexpr float kBlowDelay = 0.25f;
    static constexpr float kPush = 1.25f;
    static constexpr float kTorque = 1.5f;
    static constexpr float kWallCheckDistance = 30.0f;

    engine::Handle<RotateTransform> propeller;  // found among the children at creation when not set

    const std::vector<engine::Handle<engine::RigidBody>>& Papers() const { return papers_; }
    bool IsBlowing() const { return blowing_; }
    QuillonUtilities::SoundEffect* Sound() const { return sound_.Get(); }
    std::string_view Kind() const override { return "Fan"; }

    void Init() override;
    void OnConnected() override;
    void OnDisconnected() override;

protected:
    // The looping hum is reserved at creation, so that power arriving before Init finds it.
    void Awake() override;
    void OnDisable() override;
    void StartPropeller();
    void StopPropeller();

private:
    void StartBlowing();
    static engine::Routine PushPaper(Fan& fan, engine::Handle<engine::RigidBody> paper, glm::vec3 power, float delay);
    static engine::Routine WatchWalls(Fan& fan);

    std::vector<engine::Handle<engine::RigidBody>> papers_;
    engine::Handle<QuillonUtilities::SoundEffect> sound_;
    bool blowing_ = false;
};
