#pragma once
// A dryer: the stage's first socket is wet until the dryer has blown the smoke away. Any plug put
// in that socket before then sparks, is thrown out half a second later and the stage is lost
// (unless the dryer is pulled out first). Done while plugged.
#include "engine/anim/particle_system.h"
#include "game/devices/air_device.h"

class Plug;
class PlugSocket;

class Dryer : public AirDevice {
public:
    static constexpr float kExplosionDelay = 0.5f;
    static constexpr float kThrowSpeed = 10.0f;

    // Scene data.
    engine::Handle<engine::ParticleSystem> thunderParticle, explosionParticle;

    PlugSocket* Socket() const { return socket_.Get(); }
    std::string_view Kind() const override { return "Dryer"; }

    // Takes the first socket of the current build's socket list (in a scene without a build, the
    // first socket under the dryer's parent).
    void Init() override;

protected:
    glm::vec3 SmokePosition(glm::vec3 start, glm::vec3 propellerPosition, float t) const override;

private:
    void OnSocketPlugIn(Plug* plug);

    engine::Handle<PlugSocket> socket_;
    QuillonUtilities::ListenerId plugInListener_ = 0;
};
