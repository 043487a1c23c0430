#pragma once
// A device whose first power starts a single run that, once over, counts for good: pulling the
// plug meanwhile changes nothing and a later connection pays nothing more. Until the run starts,
// its animator holds the rest pose.
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "game/devices/no_battery_object.h"

class OneShotDevice : public NoBatteryObject {
public:
    static constexpr float kRestPose = 0.1f;

    // Scene data (the animator is found among the children at creation when not set).
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::GameObject> weight;
    engine::Handle<engine::ParticleSystem> particle;

    void Init() override;
    // Starts the run on the first power only.
    void OnConnected() final;
    void OnDisconnected() final {}

protected:
    void Awake() override;
    void OnEnable() override;

    // The run itself; it calls Finish once it is over.
    virtual void StartRun() = 0;
    // The run is over: done and connected for good.
    void Finish();

    bool Started() const { return started_; }
    bool Finished() const { return finished_; }

private:
    bool started_ = false;
    bool finished_ = false;
};
