/*
 * Drives the robot vacuum from its first power to its end. Drive moves the body frame by frame and
 * asks Obstacle what it overlaps; a find goes to Hit, as do the physics contacts that arrive
 * through OnCollided. Hit stops the drive, makes the body dynamic and starts Bounce, and may
 * schedule a lost stage. A robot that leaves the screen ends in Drive itself, without Hit. The
 * stage's own data decides in both cases whether the stage is lost.
 */
#include "game/hazards/auto_cleaner.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/devices/device_feedback.h"
#include "game/hazards/arm_machine.h"
#include "game/hazards/hazard_kit.h"
#include "game/kit/vell_utilities.h"
#include "game/stage/stage_instance.h"
#include "game/stage_model/tag_name.h"

namespace {

// Looks only at the direct children of the stage root. The result is null when there is no root or
// no stage instance, and the callers then never end the game.
const StageData* StageDataOf(engine::GameObject& object) {
    engine::GameObject* root = hazard_kit::StageRootOf(object);
    for (std::size_t i = 0; root && i < root->ChildCount(); ++i) {
        if (const StageInstance* stage = root->Child(i).GetComponent<StageInstance>()) return &stage->Data();
    }
    return nullptr;
}

// The tags are read from the touched object alone, but an arm machine is searched for up the whole
// parent chain, so any part of the arm counts.
bool Ignored(const engine::GameObject& other) {
    for (std::string_view tag : {TagName::SocketBody, TagName::PlugSocket, TagName::Plug, TagName::Player, TagName::Floor}) {
        if (other.CompareTag(tag)) return true;
    }
    // The arm machine's claw may take the robot.
    for (const engine::GameObject* p = &other; p; p = p->Parent()) {
        for (const auto& c : p->Components()) {
            const engine::Component& component = *c;  // named, so typeid reads no call
            if (component.IsAlive() && typeid(component) == typeid(ArmMachine)) return true;
        }
    }
    return false;
}

}  // namespace

void AutoCleaner::Awake() {
    NoBatteryObject::Awake();
    // The probe may be missing; Drive then takes the robot as visible in every frame, and it never
    // leaves the screen.
    if (DustCleaner* body = cleanerModel.Get()) isRendererd_ = body->GetGameObject().GetComponentInChildren<QuillonUtilities::IsRendered>(true);
}

void AutoCleaner::Start() {
    if (DustCleaner* body = cleanerModel.Get()) {
        // The dust cleaner stays off until the first power enables it in OnConnected.
        body->SetEnabled(false);
        body->OnCollided.Add(*this, [this](const engine::Collision& c) { OnCollided(c); });
    }
}

void AutoCleaner::Init() {
    NoBatteryObject::Init();
    SetIsConnecting(true);
    InitRope();
}

void AutoCleaner::OnConnected() {
    // The robot leaves its dock once; later powers do nothing.
    if (isMoved_) return;
    isMoved_ = true;
    device_feedback::Play(rumbaEff);
    if (DustCleaner* body = cleanerModel.Get()) body->SetEnabled(true);
    StartRoutine(Drive(*this));
}

engine::Routine AutoCleaner::Drive(AutoCleaner& cleaner) {
    // Only a change from seen to unseen ends the run: a robot not drawn yet has not left.
    bool seen = false;
    for (;;) {
        DustCleaner* body = cleaner.cleanerModel.Get();
        if (!body) co_return;
        QuillonUtilities::IsRendered* probe = cleaner.isRendererd_.Get();
        const bool visible = !probe || probe->WasRendered();
        // Example: unseen, seen, seen, unseen ends the run in the fourth frame, while the unseen
        // first frame does not, because seen was still false.
        if (seen && !visible) break;
        seen = seen || visible;
        engine::Transform& t = body->GetTransform();
        // The step is per frame and not scaled by time: at 0.1, sixty frames move the robot 6
        // units.
        t.SetPosition(t.Position() - cleaner.speed * t.Forward());
        if (engine::Collider* obstacle = cleaner.Obstacle()) {
            const glm::vec3 at = obstacle->ClosestPoint(t.Position());
            const glm::vec3 away = t.Position() - at;
            // The direction points from the nearest point of the obstacle to the robot, flattened
            // so that the bounce stays level.
            cleaner.Hit(*obstacle, at, {away.x, 0.0f, away.z});
            // Hit may have stopped this very routine and started the bounce, so the drive must not
            // take another step.
            co_return;
        }
        co_await engine::NextFrame();
    }
    cleaner.gone_ = true;
    if (DustCleaner* body = cleaner.cleanerModel.Get()) body->GetGameObject().SetActive(false);
    if (const StageData* data = StageDataOf(cleaner.GetGameObject()); data && data->IsRumbaFailuerEndMove) {
        cleaner.endedGame_ = true;
        hazard_kit::RequestGameOver();
    }
}

// A collision without contact points still counts: the robot's own position stands in for the
// point, and the zero normal makes Hit work out the direction from the two objects' positions.
void AutoCleaner::OnCollided(const engine::Collision& collision) {
    const engine::Collider* other = collision.collider.Get();
    DustCleaner* body = cleanerModel.Get();
    if (!other || !body) return;
    const glm::vec3 at = collision.contacts.empty() ? body->GetTransform().Position() : collision.contacts.front().point;
    const glm::vec3 n = collision.contacts.empty() ? glm::vec3(0.0f) : collision.contacts.front().normal;
    Hit(*other, at, {n.x, 0.0f, n.z});
}

// Returns the first match in the query's order, not the nearest one. Triggers are left out, and so
// are the robot, the dock and everything below them, since the robot starts out overlapping its
// own parts. Without a collider of its own the robot is taken as a box 1 unit wide.
engine::Collider* AutoCleaner::Obstacle() {
    DustCleaner* body = cleanerModel.Get();
    if (!body) return nullptr;
    const engine::GameObject& robot = body->GetGameObject();
    engine::Collider* own = robot.GetComponent<engine::Collider>();
    const engine::Bounds bounds = own ? own->GetBounds() : engine::Bounds{};
    const glm::vec3 centre = own ? bounds.Center() : robot.GetTransform().Position();
    const glm::vec3 half = own ? bounds.Extents() : glm::vec3(0.5f);
    for (engine::Collider* c : engine::PhysicsWorld::Of(GetScene()).OverlapBox(centre, half, robot.GetTransform().Rotation(), engine::kAllLayers, engine::QueryTriggers::Ignore)) {
        const engine::GameObject& o = c->GetGameObject();
        if (&o == &robot || o.IsChildOf(robot) || o.IsChildOf(GetGameObject()) || &o == &GetGameObject()) continue;
        if (Ignored(o)) continue;
        return c;
    }
    return nullptr;
}

void AutoCleaner::Hit(const engine::Collider& other, glm::vec3 point, glm::vec3 normal) {
    // Once a loss is scheduled, further hits must not get through: the StopAllRoutines below would
    // cancel the delayed game over. Before that, each new contact bounces the robot again.
    if (isGameOver_) return;
    const engine::GameObject& object = other.GetGameObject();
    if (Ignored(object)) return;
    DustCleaner* body = cleanerModel.Get();
    if (!body) return;
    // Ends Drive and any bounce still waiting, so it has to come before the new routines are
    // started.
    StopAllRoutines();
    crashed_ = true;
    device_feedback::PlayEffect(*this, "ClashRumbaEff", point);
    device_feedback::Vibrate(VibrationType::ImpactHeavy);
    // A kinematic body does not react to forces, so this must happen before Bounce pushes it.
    if (engine::RigidBody* rb = body->Body()) rb->SetKinematic(false);
    // Away from what it hit: the contact's normal when there is one (a long wall's centre may lie
    // far to one side), else from the other object's position.
    const glm::vec3 from = body->GetTransform().Position();
    const glm::vec3 to = object.GetTransform().Position();
    glm::vec3 away(from.x - to.x, 0.0f, from.z - to.z);
    if (hazard_kit::Direction(normal)) away = normal;
    StartRoutine(Bounce(*this, away));
    const StageData* data = StageDataOf(GetGameObject());
    // The tag is read from the touched object itself, not from its parents. Other obstacles, or a
    // stage without this setting, only make the robot bounce.
    if ((object.CompareTag(TagName::Wall) || object.CompareTag(TagName::MovementObj)) && data && data->IsRumbaFailureHitWall) {
        isGameOver_ = true;
        StartRoutine(QuillonUtilities::VellUtilities::Delay(kGameOverDelay, [this] {
            endedGame_ = true;
            hazard_kit::RequestGameOver();
        }));
    }
}

// Waits a frame before pushing and looks the body up only then, since it may be gone by that time.
// Without a usable direction or a rigid body there is no push.
engine::Routine AutoCleaner::Bounce(AutoCleaner& cleaner, glm::vec3 away) {
    co_await engine::NextFrame();
    if (!cleaner.isMoved_) co_return;
    const std::optional<glm::vec3> d = hazard_kit::Direction(away);
    DustCleaner* body = cleaner.cleanerModel.Get();
    engine::RigidBody* rb = body ? body->Body() : nullptr;
    // A velocity change does not depend on the body's mass.
    if (d && rb) rb->AddForce(cleaner.repulsionPower * *d, engine::ForceMode::VelocityChange);
}
