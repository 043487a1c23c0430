/*
 * Draws the beam as a chain of straight pieces and acts on what each piece meets. Power starts
 * LightAnimation, which lets the beam grow over many frames and then runs Trace again every frame
 * without waiting. Trace casts a piece, takes the coins along it, and asks GetNextDirection where
 * to go on; a zero direction ends the beam. New points go to the front of the line, so FirstPoint
 * is the beam's current tip.
 */
#include "game/devices/laser.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/devices/solar_panel.h"
#include "game/stage_model/stage_coin.h"

void Laser::Awake() {
    NoBatteryObject::Awake();
    engine::GameObject& self = GetGameObject();
    if (!line) line = self.GetComponentInChildren<CustomLine>(true);
    if (!nozzle) nozzle = self.FindChild("Nozzle");
    if (!glowEffect) glowEffect = self.GetComponentInChildren<BaseEffect>(true);
}

void Laser::Init() {
    NoBatteryObject::Init();
    InitRope();
}

void Laser::StartLight() { StartRoutine(LightAnimation(*this)); }

// The flag is set even when the object is inactive; OnEnable reads it and starts the light once
// the object is shown.
void Laser::OnConnected() {
    SetIsConnecting(true);
    if (GetGameObject().ActiveInHierarchy()) StartLight();
    if (BaseEffect* glow = glowEffect.Get()) glow->Play();
}

void Laser::OnDisconnected() {
    SetIsConnecting(false);
    StopAllRoutines();
    if (CustomLine* l = line.Get()) l->RemoveAll();
    if (BaseEffect* glow = glowEffect.Get()) glow->Stop();
}

// An enable before any power does nothing. Otherwise the old points are cleared, since the beam
// grows afresh from the nozzle.
void Laser::OnEnable() {
    if (!IsConnecting()) return;
    if (CustomLine* l = line.Get()) l->RemoveAll();
    StartLight();
    if (BaseEffect* glow = glowEffect.Get()) {
        glow->InitEffect();
        glow->Play();
    }
}

engine::Routine Laser::LightAnimation(Laser& laser) {
    if (laser.isFirstAnimation_) co_await Trace(laser, kGrowStep, true);
    for (;;) {
        co_await Trace(laser, kTraceStep, false);
        co_await engine::NextFrame();
    }
}

engine::Routine Laser::Trace(Laser& laser, float step, bool wait) {
    CustomLine* l = laser.line.Get();
    engine::GameObject* from = laser.nozzle ? laser.nozzle.Get() : &laser.GetGameObject();
    if (!l) co_return;
    l->RemoveAll();
    l->AddFirstPoint(from->GetTransform().Position());
    glm::vec3 direction = from->GetTransform().Forward();
    float total = 0.0f;
    int steps = 0;
    // Growing allows 200 / 1 = 200 steps, a retrace 200 / 40 = 5. In a retrace each piece costs
    // one step, so at most five pieces are drawn however short they are, which also ends a beam
    // caught between two facing mirrors.
    const int limit = std::max(5, static_cast<int>(kMaxLength / step));
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(laser.GetScene());
    while (total < kMaxLength && steps < limit) {
        const glm::vec3 origin = l->FirstPoint();
        // A growing beam casts each straight piece once, as far as it may still grow, and then
        // grows along it a step a frame: short casts from points beside a mirror would slip past it.
        const float reach = wait ? std::min(kMaxLength - total, step * static_cast<float>(limit - steps)) : step;
        engine::RaycastHit hit;
        const bool hitSomething = world.SphereCast(engine::Ray{origin, direction}, kBeamRadius, &hit, reach, laser.mask, engine::QueryTriggers::Ignore);
        const glm::vec3 end = hitSomething ? hit.point : origin + glm::normalize(direction) * reach;
        // Swept only as far as `end`, so coins behind whatever stopped this piece stay out of
        // reach.
        std::vector<engine::RaycastHit> coins = laser.CoinsAlong(origin, end);
        if (wait) {
            const glm::vec3 along = glm::normalize(end - origin);
            const float length = glm::distance(origin, end);
            // A piece 2.5 long gets points at 1 and 2, a frame apart, and the code after the loop
            // adds the last 0.5, measured from the new tip so that no length counts twice. The
            // 1e-4 margin leaves the end point of a piece exactly 3 long to that code.
            for (float d = step; d < length - 1e-4f && total < kMaxLength && steps < limit; d += step) {
                l->AddFirstPoint(origin + along * d);
                TakeCoins(coins, d);
                total += step;
                ++steps;
                co_await engine::NextFrame();
                // The line may have been destroyed during the frame just waited, so the pointer is
                // fetched again.
                l = laser.line.Get();
                if (!l) co_return;
            }
            if (total >= kMaxLength || steps >= limit) break;
        }
        TakeCoins(coins, glm::distance(origin, end));
        total += glm::distance(l->FirstPoint(), end);
        l->AddFirstPoint(end);
        if (hitSomething) direction = laser.GetNextDirection(hit, direction);
        if (direction == glm::vec3(0.0f)) break;
        if (wait) {
            co_await engine::NextFrame();
            l = laser.line.Get();
            if (!l) co_return;
        }
        ++steps;
    }
}

// Lists trigger coins only; a solid coin stops the cast itself and is handled in GetNextDirection.
// Equal end points return early, before the division by length.
std::vector<engine::RaycastHit> Laser::CoinsAlong(glm::vec3 from, glm::vec3 to) const {
    const float length = glm::distance(from, to);
    if (length <= 0.0f) return {};
    std::vector<engine::RaycastHit> coins;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(GetScene());
    for (engine::RaycastHit& hit : world.SphereCastAll(engine::Ray{from, (to - from) / length}, kBeamRadius, length, mask, engine::QueryTriggers::Collide)) {
        const engine::Collider* collider = hit.collider.Get();
        if (!collider || !collider->IsTrigger()) continue;
        for (engine::Component* c : collider->GetGameObject().GetComponents<engine::Component>()) {
            if (dynamic_cast<IStageCoin*>(c)) {
                coins.push_back(std::move(hit));
                break;
            }
        }
    }
    std::sort(coins.begin(), coins.end(), [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
    return coins;
}

// Relies on the list being sorted by distance from the start of the piece: it takes the front part
// up to `reached` and erases it. With coins at 0.8, 1.5 and 3, a call with 1 takes the first, and
// a call with 2 the second.
void Laser::TakeCoins(std::vector<engine::RaycastHit>& coins, float reached) {
    std::size_t taken = 0;
    for (; taken < coins.size() && coins[taken].distance <= reached; ++taken) {
        // Gone or taken meanwhile (a frame of growth may pass between the sweep and the beam's arrival).
        const engine::Collider* collider = coins[taken].collider.Get();
        if (!collider || !collider->GetGameObject().ActiveInHierarchy()) continue;
        for (engine::Component* c : collider->GetGameObject().GetComponents<engine::Component>()) {
            if (auto* coin = dynamic_cast<IStageCoin*>(c); coin && !coin->IsGet()) coin->GetCoin();
        }
    }
    coins.erase(coins.begin(), coins.begin() + static_cast<std::ptrdiff_t>(taken));
}

// More than a query: it powers the panel and takes coins. As the beam is retraced every frame,
// OnConnectPath is called again each frame the beam rests on a panel.
glm::vec3 Laser::GetNextDirection(const engine::RaycastHit& hit, glm::vec3 direction) {
    engine::Collider* collider = hit.collider.Get();
    if (!collider) return direction;
    engine::GameObject& object = collider->GetGameObject();
    if (object.CompareTag("SolarPanel")) {
        if (SolarPanel* panel = object.GetComponentInParent<SolarPanel>(true)) {
            panel->OnConnectPath();
            return glm::vec3(0.0f);
        }
        // A panel tag without a panel is scenery: logged once, and the beam goes on.
        if (reportedPanels_.insert(object.Name()).second) {
            engine::Log::Warning("laser " + GetGameObject().Name() + ": " + object.Name() + " is tagged SolarPanel but has no solar panel");
        }
        return direction;
    }
    if (object.CompareTag("Wall") || object.CompareTag("MovementObj")) return glm::vec3(0.0f);
    // The beam goes on through a mirror or anything else, taking a stage coin it touches.
    for (engine::Component* c : object.GetComponents<engine::Component>()) {
        // IsGet keeps a coin from being taken again by the next frame's trace.
        if (auto* coin = dynamic_cast<IStageCoin*>(c); coin && !coin->IsGet()) coin->GetCoin();
    }
    // A beam along (0, 0, 1) meeting a mirror with normal (0.707, 0, -0.707) leaves along (1, 0,
    // 0).
    return object.CompareTag("Miror") ? glm::reflect(direction, hit.normal) : direction;
}
