/*
 * Spins a propeller while the device is connected and clears its smoke on the first connection
 * that lasts. OnConnected starts a short delay, ClearSmoke sets isEnd_ and starts one MoveSmoke
 * routine per puff, and the subclass's SmokePosition gives the path.
 */
#include "game/devices/air_device.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/devices/device_feedback.h"
#include "game/kit/vell_utilities.h"

using QuillonUtilities::VellUtilities;

void AirDevice::Awake() {
    NoBatteryObject::Awake();
    if (!propeller) propeller = GetGameObject().GetComponentInChildren<RotateTransform>(true);
    // Power may already be on at creation; the propeller is then left running.
    if (RotateTransform* p = propeller.Get(); p && !IsConnecting()) p->SetEnabled(false);
}

void AirDevice::Init() {
    NoBatteryObject::Init();
    InitRope();
}

void AirDevice::OnConnected() {
    NoBatteryObject::OnConnected();
    if (RotateTransform* p = propeller.Get()) p->SetEnabled(true);
    if (isEnd_) return;
    StartRoutine(VellUtilities::Delay(kClearDelay, [this] { ClearSmoke(); }));
}

void AirDevice::ClearSmoke() {
    if (isEnd_) return;
    // Set before the puffs start: from here a disconnection no longer stops them and a
    // reconnection starts no second clearing.
    isEnd_ = true;
    for (const auto& smoke : smokeParticles) {
        device_feedback::Stop(smoke);
        // Spreads the puffs out: each sets off 0.5 to 0.8 s after clearing begins.
        const float r = GetScene().Random().Range(0.0f, 0.3f);
        StartRoutine(MoveSmoke(*this, smoke, 0.5f + r));
    }
}

engine::Routine AirDevice::MoveSmoke(AirDevice& device, engine::Handle<engine::ParticleSystem> smoke, float delay) {
    co_await engine::Seconds(delay);
    engine::ParticleSystem* p = smoke.Get();
    if (!p) co_return;
    const glm::vec3 start = p->GetTransform().Position();
    // Measured once, from the device, to set the travel time: 6 units at 3 per second take 2 s.
    const float distance = glm::distance(device.GetTransform().Position(), start);
    auto step = [&device, smoke, start](float t) {
        engine::ParticleSystem* puff = smoke.Get();
        if (!puff) return;
        const RotateTransform* prop = device.propeller.Get();
        const glm::vec3 propellerPosition = prop ? prop->GetTransform().Position() : device.GetTransform().Position();
        puff->GetTransform().SetPosition(device.SmokePosition(start, propellerPosition, t));
    };
    // Named, not a temporary of the co_await: GCC 12 destroys those twice.
    engine::Routine lerp = VellUtilities::FloatLerp(distance / kSmokeSpeed, step).Run();
    co_await std::move(lerp);
    if (engine::ParticleSystem* puff = smoke.Get()) puff->GetGameObject().SetActive(false);
}

void AirDevice::OnDisconnected() {
    NoBatteryObject::OnDisconnected();
    if (RotateTransform* p = propeller.Get()) p->SetEnabled(false);
    // Unplugging within the 0.1 s delay cancels it, so the smoke stays and the next connection
    // waits the full delay again.
    if (!isEnd_) StopAllRoutines();
}
