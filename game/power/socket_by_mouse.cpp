/*
 * Decides, when a plug goes in, between the plain socket's behaviour and a trap that ends in a
 * lost stage. The decision needs a mouse, a clear line from it to the socket and a guard that can
 * still bite. Once sprung, the trap stores the cable and the point to walk to, then hands over to
 * a routine that walks the mouse, flashes the cable twice and reports the game over. The routine
 * asks the guard again after each wait, so a mouse stopped midway calls the loss off.
 */
#include "game/power/socket_by_mouse.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/euler.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/feedback/camera_shake.h"
#include "game/services/game_session.h"
#include "game/kit/vell_utilities.h"
#include "game/power/my_rope.h"
#include "game/power/plug.h"
#include "game/power/socket_guard.h"

bool SocketByMouse::WallBetweenMouseAndSocket() const {
    const engine::GameObject* mouse = mouseTransform.Get();
    if (!mouse) return true;  // no mouse: nothing can bite
    const glm::vec3 from = mouse->GetTransform().Position();
    const glm::vec3 towards = GetTransform().Position() - from;
    const float distance = glm::length(towards);
    // A mouse right on the socket leaves no direction to cast along, and the division below would
    // be by zero.
    if (distance < 1e-6f) return false;
    // Only a wall between the two counts: the ray stops at the socket, not at its full length, so a
    // wall behind the socket does not disarm the trap.
    engine::RaycastHit hit;
    const std::uint32_t mask = GetScene().Layers().Mask({"Wall"});
    // The cast covers the gap or 30 units, whichever is shorter: a mouse 4 away is checked over 4
    // units, one 50 away over the first 30.
    return engine::PhysicsWorld::Of(GetScene()).Raycast(engine::Ray{from, towards / distance}, &hit, std::min(distance, kWallCheckDistance), mask,
                                                        engine::QueryTriggers::Ignore);
}

bool SocketByMouse::GuardCanBite() const {
    const engine::GameObject* mouse = mouseTransform.Get();
    if (!mouse) return false;
    // SocketGuard is an interface apart from the component classes, so each live component is
    // tested by a cast. The first guard found decides.
    for (const auto& c : mouse->Components()) {
        if (!c->IsAlive()) continue;
        if (const auto* guard = dynamic_cast<const SocketGuard*>(c.get())) return guard->CanBite();
    }
    return true;
}

void SocketByMouse::PlugIn(Plug* plug) {
    if (!plug) return;
    if (WallBetweenMouseAndSocket() || !GuardCanBite()) {
        PlugSocket::PlugIn(plug);
        return;
    }
    SpringTrap(*plug);
}

void SocketByMouse::SpringTrap(Plug& plug) {
    PlayOutletSound();
    // Made kinematic before the insertion starts, so that forces and gravity do not pull on the
    // plug while it is moved into place.
    if (engine::RigidBody* b = plug.Body()) b->SetKinematic(true);
    StartInsertion(plug);
    if (engine::GameObject* mouse = mouseTransform.Get()) {
        // The mouse stops its own walk to go for the cable.
        for (const auto& c : mouse->Components()) {
            // The animator is spared, and so is this socket in case it shares the mouse's object.
            if (c.get() != this && c->IsAlive() && !dynamic_cast<engine::Animator*>(c.get())) c->StopAllRoutines();
        }
    }
    if (MyRope* cable = plug.Rope()) {
        const engine::GameObject* first = cable->First();
        const engine::GameObject* end = cable->End();
        // The walk aims at the middle of the cable: ends at x = 0 and x = 6 give x = 3. If either
        // end is missing, the plug's own position serves.
        if (first && end) ropePos_ = 0.5f * (first->GetTransform().Position() + end->GetTransform().Position());
        else ropePos_ = plug.GetTransform().Position();
        rope_ = cable;
    } else {
        ropePos_ = plug.GetTransform().Position();
    }
    trapped_ = true;
    StartRoutine(GameOverAnimation(*this));
}

// Takes its arguments by value because it outlives the call that starts it. The rope is looked up
// again after the wait, as it may be gone by then. Without a damage material neither half does
// anything.
engine::Routine SocketByMouse::FlashCable(engine::Handle<MyRope> rope, std::shared_ptr<engine::Material> damage,
                                          std::shared_ptr<engine::Material> normal) {
    if (MyRope* r = rope.Get(); r && damage) r->SetMaterial(damage);
    co_await engine::Seconds(0.2);
    if (MyRope* r = rope.Get(); r && damage) r->SetMaterial(normal);
}

engine::Routine SocketByMouse::GameOverAnimation(SocketByMouse& socket) {
    if (engine::Animator* a = socket.anim.Get()) a->CrossFade("Walk", 0.5f);
    if (engine::GameObject* mouse = socket.mouseTransform.Get()) {
        engine::Transform& t = mouse->GetTransform();
        const glm::vec3 start = t.Position();
        glm::vec3 flat = socket.ropePos_ - start;
        const float distance = glm::length(flat);
        // Stops 1.8 short of the cable: at distance 5 the factor is 3.2 / 5 = 0.64. A mouse
        // already within 1.8 stays put.
        const glm::vec3 goal = distance > kStopShortOfCable ? start + flat * ((distance - kStopShortOfCable) / distance) : start;
        // Flattened only after the goal is worked out, so the walk may change height while the
        // mouse turns about the vertical alone. A cable straight overhead leaves no heading, and
        // the rotation is kept.
        flat.y = 0;
        if (glm::length(flat) > 1e-5f) t.SetRotation(engine::LookRotation(glm::normalize(flat)));
        engine::Handle<engine::GameObject> moving(mouse);
        engine::Handle<SocketByMouse> self(&socket);
        // A mouse knocked out on its way stays where it fell.
        auto step = [moving, self, start, goal](float p) {
            engine::GameObject* m = moving.Get();
            if (m && self && self->GuardCanBite()) m->GetTransform().SetPosition(start + (goal - start) * std::min(p, 1.0f));
        };
        // Named, not a temporary of the co_await: GCC 12 destroys those twice.
        engine::Routine lerp = QuillonUtilities::VellUtilities::FloatLerp(0.75f, step).Run();
        co_await std::move(lerp);
    }
    if (!socket.GuardCanBite()) co_return;
    if (engine::Animator* a = socket.anim.Get()) a->CrossFade("Idle Reaction", 0.1f);
    // Read once before either flash, so both put back the same material.
    const std::shared_ptr<engine::Material> normal = socket.rope_ ? socket.rope_->GetMaterial() : nullptr;
    co_await engine::Seconds(1.2);
    if (!socket.GuardCanBite()) co_return;
    // Started as a routine of its own, so its 0.2 seconds do not add to the 1.5 seconds before the
    // second bite.
    socket.StartRoutine(FlashCable(socket.rope_, socket.damageMat, normal));
    co_await engine::Seconds(1.5);
    if (!socket.GuardCanBite()) co_return;
    socket.StartRoutine(FlashCable(socket.rope_, socket.damageMat, normal));
    if (engine::Camera* camera = engine::Camera::Main(socket.GetScene())) {
        if (auto* shake = camera->GetGameObject().GetComponent<CameraShake>()) shake->Shake();
    }
    if (flow::IGameSession* game = flow::IGameSession::Running()) game->OnGameOver();
}
