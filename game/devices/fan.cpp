/*
 * Turns power into a spinning propeller, a looping hum and one push routine per paper. Connecting
 * starts the propeller at once and, after a short delay, StartBlowing launches the pushers and one
 * WatchWalls routine. They share blowing_: WatchWalls rewrites it from a ray toward the first
 * paper in the list, and the pushers only read it, so they pause behind a wall and resume without
 * being restarted.
 */
#include "game/devices/fan.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/feedback/audio_manager.h"
#include "game/kit/vell_utilities.h"

using QuillonUtilities::VellUtilities;

void Fan::Awake() {
    NoBatteryObject::Awake();
    if (!propeller) propeller = GetGameObject().GetComponentInChildren<RotateTransform>(true);
    if (RotateTransform* p = propeller.Get()) p->SetEnabled(false);
    if (auto* audio = QuillonUtilities::AudioManager::Instance()) {
        sound_ = audio->GetSoundEffect("Fan", 0.1f, 1.0f, *this);
        if (auto* s = sound_.Get()) s->SetLoop(true);
    }
}

// The handle is emptied before the sound goes back, so a later StopPropeller cannot stop a sound
// this fan has returned.
void Fan::OnDisable() {
    QuillonUtilities::SoundEffect* s = sound_.Get();
    sound_.Reset();
    if (!s) return;
    s->Stop();
    if (auto* audio = QuillonUtilities::AudioManager::Instance()) audio->ReturnSoundEffect(s);
}

// The flag is set here and neither power handler touches it, so the fan counts as done plugged or
// not. Clearing the list first keeps a second Init from listing a paper twice.
void Fan::Init() {
    NoBatteryObject::Init();
    InitRope();
    SetIsConnecting(true);
    papers_.clear();
    if (engine::GameObject* root = GetGameObject().Parent()) {
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            engine::GameObject& child = root->Child(i);
            if (!child.CompareTag("Paper")) continue;
            for (engine::RigidBody* body : child.GetComponentsInChildren<engine::RigidBody>(true)) papers_.emplace_back(body);
        }
    }
}

void Fan::StartPropeller() {
    if (RotateTransform* p = propeller.Get()) p->SetEnabled(true);
    if (auto* s = sound_.Get()) s->Play();
}

void Fan::StopPropeller() {
    if (RotateTransform* p = propeller.Get()) p->SetEnabled(false);
    if (auto* s = sound_.Get()) s->Stop();
}

void Fan::OnConnected() {
    StartPropeller();
    blowing_ = true;
    StartRoutine(VellUtilities::Delay(kBlowDelay, [this] { StartBlowing(); }));
}

void Fan::StartBlowing() {
    // Papers destroyed since Init must go first, as the loop below dereferences every handle
    // unchecked.
    std::erase_if(papers_, [](const engine::Handle<engine::RigidBody>& p) { return !p; });
    const glm::vec3 from = propeller ? propeller->GetTransform().Position() : GetTransform().Position();
    for (const auto& paper : papers_) {
        const glm::vec3 p = paper->GetTransform().Position();
        // The fixed 10 upward keeps this vector from being zero. A paper 3 units away along x
        // gives (3, 10, 0), normalized in PushPaper to about (0.29, 0.96, 0): distance changes the
        // angle of the push, not its strength.
        const glm::vec3 power(p.x - from.x, 10.0f, p.z - from.z);
        StartRoutine(PushPaper(*this, paper, power, 0.1f + GetScene().Random().Range(0.0f, 0.3f)));
    }
    StartRoutine(WatchWalls(*this));
}

engine::Routine Fan::PushPaper(Fan& fan, engine::Handle<engine::RigidBody> paper, glm::vec3 power, float delay) {
    co_await engine::Seconds(delay);
    const glm::vec3 direction = glm::normalize(power);
    const glm::vec3 torque = kTorque * (glm::angleAxis(glm::radians(1.0f), glm::vec3(1, 0, 0)) * direction);
    for (;;) {
        engine::RigidBody* body = paper.Get();
        if (body && fan.blowing_) {
            body->AddForce(direction * kPush, engine::ForceMode::VelocityChange);
            body->AddTorque(torque);
        }
        co_await engine::NextFrame();
    }
}

engine::Routine Fan::WatchWalls(Fan& fan) {
    for (;;) {
        std::erase_if(fan.papers_, [](const engine::Handle<engine::RigidBody>& p) { return !p; });
        if (!fan.papers_.empty()) {
            engine::Scene& scene = fan.GetScene();
            const glm::vec3 from = fan.GetTransform().Position();
            const glm::vec3 to = fan.papers_.front()->GetTransform().Position();
            engine::RaycastHit hit;
            // The length is tested first because a zero vector cannot be normalized.
            const bool any = glm::length(to - from) > 1e-5f &&
                             engine::PhysicsWorld::Of(scene).Raycast(engine::Ray{from, glm::normalize(to - from)}, &hit, kWallCheckDistance,
                                                                     scene.Layers().Mask({"Wall", "Default"}), engine::QueryTriggers::Ignore);
            engine::Collider* collider = hit.collider.Get();
            fan.blowing_ = !(any && collider && collider->GetGameObject().CompareTag("Wall"));
        }
        co_await engine::NextFrame();
    }
}

void Fan::OnDisconnected() {
    StopPropeller();
    blowing_ = false;
    StopAllRoutines();
}
