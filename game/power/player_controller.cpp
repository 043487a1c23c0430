/*
 * Lets the player drag a plug by touch and drop it into a socket. OnTouchStart picks a plug and
 * frees it from its socket, OnTouching pulls it towards the finger's point on the floor within the
 * cable's reach, and OnTouchEnd lets it fall upright or tilted and tries the nearest socket. The
 * three share draggingPlug_ and isDraging_, and the later two do nothing unless a pick succeeded.
 */
#include "game/power/player_controller.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/euler.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "game/feedback/my_vibration_manager.h"
#include "game/power/effect_requests.h"
#include "game/power/my_rope.h"
#include "game/power/plug.h"
#include "game/power/plug_socket.h"
#include "game/power/swipe_getter.h"

namespace {
const glm::quat kNoRotation(1, 0, 0, 0);
}

void PlayerController::Start() {
    mainCamera_ = engine::Camera::Main(GetScene());
    // The swipe source must exist by now; without it this controller hears no touches, as it is
    // not looked for again.
    if (SwipeGetter* swipe = SwipeGetter::Instance()) {
        startListener_ = swipe->onTouchStart.Listen([this](glm::vec2 p) { OnTouchStart(p); });
        moveListener_ = swipe->onTouching.Listen([this](glm::vec2 p) { OnTouching(p); });
        endListener_ = swipe->onTouchEnd.Listen([this](glm::vec2 p) { OnTouchEnd(p); });
    }
}

engine::Camera* PlayerController::MainCamera() {
    // Looks again whenever the handle is empty, so a camera that appears after Start, or replaces
    // a destroyed one, is still found.
    if (!mainCamera_) mainCamera_ = engine::Camera::Main(GetScene());
    return mainCamera_.Get();
}

void PlayerController::Init() {
    // This drops every OnPlugIn subscriber, so listeners must subscribe after Init.
    OnPlugIn.Clear();
    draggingPlug_.Reset();
    isDraging_ = false;
    totalDraggingTime_ = 0.0f;
    IsFoundMouse = false;
}

glm::vec3 PlayerController::DragTilt(Direction direction) {
    switch (direction) {
        case Direction::Left: return {0, 0, 60};
        case Direction::Right: return {0, 0, -60};
        case Direction::Foward: return {-60, 0, 0};
        case Direction::Back: return {60, 0, 0};
        default: return {0, 0, 0};
    }
}

glm::vec3 PlayerController::DropTilt(Direction direction) {
    switch (direction) {
        case Direction::Left: return {0, 0, 90};
        case Direction::Right: return {0, 0, -90};
        case Direction::Foward: return {-90, 0, 0};
        case Direction::Back: return {90, 0, 0};
        default: return {0, 0, 0};
    }
}

// Pulls a target outside the sphere back to its surface along the same line: with centre 0 and
// radius 5, (6, 8, 0) has length 10 and becomes (3, 4, 0). The test for zero length keeps the
// division valid even if the radius is negative.
glm::vec3 PlayerController::ClampToReach(glm::vec3 target, glm::vec3 centre, float radius) {
    const glm::vec3 d = target - centre;
    const float length = glm::length(d);
    if (length <= radius || length <= 0.0f) return target;
    return centre + d * (radius / length);
}

// Prefers the device, then the cable's first attach point. With neither, the plug's own position
// is the centre, and it can move only a short way per frame.
glm::vec3 PlayerController::ReachCentre(const Plug& plug) {
    if (const engine::Component* device = plug.DeviceComponent()) return device->GetTransform().Position();
    if (const MyRope* rope = plug.Rope(); rope && rope->First()) return rope->First()->GetTransform().Position();
    return plug.GetTransform().Position();
}

// A cable of length 10 reaches 8 plus the slack; a plug without a cable has the slack alone.
float PlayerController::ReachRadius(const Plug& plug) {
    const MyRope* rope = plug.Rope();
    return (rope ? rope->MaxDistance() : 0.0f) + kReachSlack;
}

void PlayerController::OnTouchStart(glm::vec2 screen) {
    engine::Camera* camera = MainCamera();
    if (!camera) return;
    engine::Scene& scene = GetScene();
    engine::RaycastHit hit;
    const std::uint32_t mask = scene.Layers().Mask({"Plug"});
    // A sphere is cast instead of a thin ray so that a touch slightly beside a plug still picks
    // it.
    if (!engine::PhysicsWorld::Of(scene).SphereCast(camera->ScreenPointToRay(screen), kPickRadius, &hit, kRayReach, mask)) return;
    engine::GameObject* object = hit.GetGameObject();
    Plug* plug = object ? object->GetComponent<Plug>() : nullptr;
    if (!plug) return;
    isDraging_ = true;
    // The plug leaves its socket before the drag begins, so the socket no longer holds it while it
    // moves.
    if (PlugSocket* socket = plug->ConnectingSocket()) socket->UnPlug();
    draggingPlug_ = plug;
    // The colliders stay off for the drag and are turned on again in OnTouchEnd.
    plug->SetColliders(false);
}

void PlayerController::OnTouching(glm::vec2 screen) {
    if (!isDraging_) return;
    const float dt = Time().deltaTime;
    totalDraggingTime_ += dt;
    Plug* plug = draggingPlug_.Get();
    engine::Camera* camera = MainCamera();
    if (!plug || !camera) return;
    engine::Scene& scene = GetScene();
    engine::RaycastHit hit;
    const std::uint32_t floorMask = scene.Layers().Mask({"Floor"});
    // When the finger points at no floor, this frame gives the plug no new target, though the drag
    // goes on.
    if (!engine::PhysicsWorld::Of(scene).Raycast(camera->ScreenPointToRay(screen), &hit, kRayReach, floorMask)) return;

    angle_ = DragTilt(plug->direction);
    // The root is kept straight and only the body object under it is tilted, so the lean builds up
    // there from frame to frame.
    plug->GetTransform().SetLocalRotation(kNoRotation);
    engine::Transform& body = plug->BodyObject().GetTransform();
    // The clamp stops a long frame from turning the body past its target.
    body.SetLocalRotation(glm::slerp(body.LocalRotation(), engine::QuatFromEuler(angle_), std::clamp(dt * kFollowRate, 0.0f, 1.0f)));

    const glm::vec3 target = ClampToReach(hit.point + offset, ReachCentre(*plug), ReachRadius(*plug));
    const glm::vec3 current = plug->GetTransform().Position();
    // Covers a share of the remaining way each frame: with a share of 0.25, a plug 8 units away
    // moves 2. Capped at 1, it cannot pass the target.
    const glm::vec3 next = current + (target - current) * std::clamp(dt * kFollowRate, 0.0f, 1.0f);
    engine::RigidBody* rb = plug->Body();
    // A kinematic body ignores velocity, so it is placed directly; a dynamic one is driven by
    // velocity, which leaves the movement to the physics.
    if (!rb || rb->IsKinematic()) {
        plug->GetTransform().SetPosition(next);
    } else {
        rb->SetVelocity((next - current) * kVelocityGain);
    }
}

void PlayerController::OnTouchEnd(glm::vec2) {
    if (!isDraging_) return;
    isDraging_ = false;
    Plug* plug = draggingPlug_.Get();
    if (!plug) return;
    // This must come before TryPlugIn: a socket such as HandGenerator makes the body kinematic
    // again, and releasing it afterwards would undo that.
    if (engine::RigidBody* rb = plug->Body()) rb->SetKinematic(false);
    plug->GetTransform().SetLocalRotation(kNoRotation);
    plug->BodyObject().GetTransform().SetLocalRotation(engine::QuatFromEuler(DropTilt(plug->direction)));
    plug->SetColliders(true);
    TryPlugIn(*plug);
}

bool PlayerController::TryPlugIn(Plug& plug) {
    PlugSocket* socket = plug.GetNearSocket();
    // The order matters: the null test protects the calls after it. A refused plug simply stays
    // where it was dropped.
    if (!socket || !socket->CanPlugIn(&plug) || plug.IsOverlapPlug(socket)) return false;
    // Listeners of OnPlugIn may destroy the plug or the socket, so both are held by handle and
    // checked again before they are used.
    engine::Handle<Plug> kept(&plug);
    engine::Handle<PlugSocket> keptSocket(socket);
    OnPlugIn.Raise(&plug);
    if (!kept || !keptSocket) return false;
    socket->PlugIn(&plug);
    // Read after PlugIn, so a value set by a listener or during the insertion counts. The plug
    // stays in and the result is still true, but it is told it has no power, and the fitting
    // effect and vibration are left out.
    if (IsFoundMouse) {
        plug.OnDisconnected.Raise();
        return true;
    }
    EffectRequests::PlayOneShot(GetScene(), "FitEff", socket->GetTransform().Position() + glm::vec3(0, 1, 0));
    QuillonUtilities::MyVibrationManager::Instance().Vibrate(VibrationType::ImpactLight);
    return true;
}
