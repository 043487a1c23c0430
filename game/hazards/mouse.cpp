/*
 * Runs a mouse's reactions to dropped plugs, food and bullets. A plug-in event leads either to an
 * immediate sighting or to SearchPlug, which tries again frame by frame; a sighting goes through
 * Found to Bite, which ends in the game over. FindFood is the side path for a mouse that has
 * spotted no cable. The steps are routines on the mouse and state_ tells them apart, so Found, Die
 * and Hold stop the running routines before they take over.
 */
#include "game/hazards/mouse.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/devices/device_feedback.h"
#include "game/hazards/hazard_kit.h"
#include "game/kit/vell_utilities.h"
#include "game/mechanisms/rotate_base_object.h"
#include "game/power/my_rope.h"
#include "game/power/player_controller.h"
#include "game/power/plug.h"
#include "game/stage/stage_instance.h"
#include "game/stage_model/tag_name.h"

namespace {

bool IsBullet(const engine::GameObject* object) { return object && object->CompareTag(TagName::Bullet); }

// The bullet tag may sit on the object the collision reports or on the one that carries the
// collider, so both are tested.
bool HitByBullet(const engine::Collision& collision) {
    const engine::Collider* other = collision.collider.Get();
    return IsBullet(collision.GetGameObject()) || (other && IsBullet(&other->GetGameObject()));
}

// Whether the stage holding `object` meets its clear rule now.
bool StageCleared(engine::GameObject& object) {
    engine::GameObject* root = hazard_kit::StageRootOf(object);
    if (!root) return false;
    for (std::size_t i = 0; i < root->ChildCount(); ++i) {
        if (const StageInstance* stage = root->Child(i).GetComponent<StageInstance>()) return stage->IsClear();
    }
    return false;
}

}  // namespace

void MouseHitbox::OnCollisionEnter(const engine::Collision& collision) {
    if (!HitByBullet(collision)) return;
    if (Mouse* mouse = GetGameObject().GetComponentInParent<Mouse>(true)) mouse->Die();
}

void MouseHitbox::OnTriggerEnter(engine::Collider& other) {
    if (!IsBullet(&other.GetGameObject())) return;
    if (Mouse* mouse = GetGameObject().GetComponentInParent<Mouse>(true)) mouse->Die();
}

void Mouse::Awake() {
    // An animator set in the scene wins; the search below the mouse only fills an empty handle.
    if (!anim) anim = GetGameObject().GetComponentInChildren<engine::Animator>(true);
    // Taken when the stage is built, so that a layer missing from the game's table is an error
    // there, not an empty mask at the first plug-in.
    sightMask_ = GetScene().Layers().Mask({"Wall", "Food", "Dust", "Ball"});
}

void Mouse::OnDestroy() {
    // The listener captures this mouse, so it has to leave the controller's event before the mouse
    // is gone.
    if (auto* controller = dynamic_cast<PlayerController*>(controller_.Get())) controller->OnPlugIn.Remove(plugInId_);
}

void Mouse::OnStageStart() {
    // Drops an earlier registration first; otherwise a second stage start would make the mouse
    // react twice to one drop.
    if (auto* old = dynamic_cast<PlayerController*>(controller_.Get())) old->OnPlugIn.Remove(plugInId_);
    if (auto* controller = GetScene().FindObjectOfType<PlayerController>()) {
        controller_ = controller;
        plugInId_ = controller->OnPlugIn.Add(*this, [this](Plug* plug) { OnPlugIn(plug); });
    }
    state_ = State::Watching;
}

// A cable that is not seen at once leaves its search running while the mouse also looks for food,
// so a later sighting can still interrupt the meal. A mouse that is already eating starts no
// second food search.
void Mouse::OnPlugIn(Plug* plug) {
    if (!plug || IsDead() || IsHeld()) return;
    // One cable at a time: a mouse already on its way to bite ignores later drops.
    if (HasFoundPlug()) return;
    if (plug->CanViewFromMouse) {
        LookForPlug(*plug);
        if (HasFoundPlug()) return;
    }
    if (state_ != State::Eating) LookForFood();
}

bool Mouse::CanView(glm::vec3 point) const {
    const engine::Transform& eye = const_cast<Mouse*>(this)->mouseTransform().GetTransform();
    const std::optional<glm::vec3> towards = hazard_kit::Direction(point - eye.Position());
    if (!towards) return true;  // under its nose
    // The dot product of two unit vectors is the cosine of the angle between them. Rounding can
    // push it just past 1, where acos gives NaN, hence the clamp. With forward (0, 0, 1), a
    // direction of (0.6, 0, 0.8) is about 36.9 degrees off and in view, while (0.8, 0, 0.6) is
    // about 53.1 degrees off and is not.
    const float cosine = std::clamp(glm::dot(*towards, eye.Forward()), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine)) < kViewAngle;
}

// The cable's centre must lie in the cone before anything else is tried. The point halfway between
// the rope's two ends then replaces it as the target if that is in the cone too, and the ray tests
// whichever was chosen. The target is written even when the answer is false, so callers use it
// only after true.
bool Mouse::IsViewPlug(const Plug& plug, glm::vec3& target) const {
    const glm::vec3 centre = plug.RopeCentre();
    target = centre;
    if (!CanView(centre)) return false;
    if (const MyRope* rope = plug.Rope(); rope && rope->First() && rope->End()) {
        const glm::vec3 middle = 0.5f * (rope->First()->GetTransform().Position() + rope->End()->GetTransform().Position());
        if (CanView(middle)) target = middle;
    }
    // Sight runs from the eye to the cable; whatever stands in between hides it.
    engine::GameObject& eyeObject = const_cast<Mouse*>(this)->mouseTransform();
    const glm::vec3 eye = eyeObject.GetTransform().Position() + glm::vec3(0, kEyeHeight, 0);
    const glm::vec3 aim = target - eye;
    const std::optional<glm::vec3> direction = hazard_kit::Direction(aim);
    // The eye is practically at the target, so there is no direction to cast along and nothing can
    // stand between.
    if (!direction) return true;
    engine::Scene& scene = const_cast<Mouse*>(this)->GetScene();
    engine::RaycastHit hit;
    // The ray is only as long as the way to the target, so things behind the cable do not hide it.
    const bool blocked = engine::PhysicsWorld::Of(scene).Raycast(engine::Ray{eye, *direction}, &hit, glm::length(aim), sightMask_, engine::QueryTriggers::Ignore);
    return !blocked;
}

void Mouse::LookForPlug(Plug& plug) {
    glm::vec3 target;
    if (IsViewPlug(plug, target)) {
        Found(target);
        return;
    }
    StartRoutine(SearchPlug(*this, engine::Handle<Plug>(&plug)));
}

engine::Routine Mouse::SearchPlug(Mouse& mouse, engine::Handle<Plug> plug) {
    const double began = mouse.Time().time;
    for (;;) {
        co_await engine::NextFrame();
        // Looked up again after each wait, because the plug may have been destroyed in the
        // meantime.
        Plug* p = plug.Get();
        if (!p || mouse.IsDead() || mouse.IsHeld() || mouse.HasFoundPlug()) co_return;
        if (StageCleared(mouse.GetGameObject())) co_return;
        if (mouse.Time().time - began > kSearchSeconds) co_return;
        // Only a plug still in its socket is worth a bite.
        if (!p->IsInSocket()) co_return;
        glm::vec3 target;
        if (mouse.IsViewPlug(*p, target)) {
            mouse.Found(target);
            p->OnDisconnected.Raise();
            co_return;
        }
    }
}

void Mouse::PlaySurprise() {
    if (engine::Animator* mark = suprizeAnim.Get()) {
        mark->GetTransform().SetLocalEulerAngles({0, 0, 0});
        mark->CrossFade("suprise", 0.0f);
    }
}

void Mouse::Found(glm::vec3 target) {
    if (auto* controller = dynamic_cast<PlayerController*>(controller_.Get())) controller->IsFoundMouse = true;
    // Ends a running search or food walk. It must come before the surprise delay is started below,
    // which it would otherwise stop as well.
    StopAllRoutines();
    OnFound();
    state_ = State::Surprised;
    PlaySurprise();
    if (engine::GameObject* cone = fieldOfViewSprite.Get()) cone->SetActive(false);
    // The target is captured by value: the mouse walks to where the cable was when spotted, even
    // if the cable moves afterwards.
    StartRoutine(QuillonUtilities::VellUtilities::Delay(kSurpriseSeconds, [this, target] { StartRoutine(Bite(*this, target)); }));
}

// HasFoundPlug stays true from the surprise through the last state set here, which keeps later
// drops from starting anything new. Die and Hold stop this routine, so a mouse shot or taken
// during the walk or the short bite wait does not request the game over.
engine::Routine Mouse::Bite(Mouse& mouse, glm::vec3 target) {
    // A mouse riding a turntable steps off it, so that it does not sway on the way.
    engine::GameObject& self = mouse.GetGameObject();
    if (RotateBaseObject* base = self.GetComponentInParent<RotateBaseObject>(true)) {
        if (engine::GameObject* baseParent = base->GetGameObject().Parent()) self.SetParent(baseParent, true);
    }
    mouse.state_ = State::Walking;
    engine::Routine walk = MoveAtPosition(mouse, target, true, mouse.moveSpeed, {});
    co_await std::move(walk);
    mouse.state_ = State::Biting;
    if (engine::Animator* a = mouse.anim.Get()) a->CrossFade("Attack", 0.1f);
    if (BaseEffect* effect = mouse.biteEffect.Get()) effect->Play();
    device_feedback::PlaySound("Mouse", 0.1f, 1.0f);
    hazard_kit::ShakeCamera();
    co_await engine::Seconds(kBiteSeconds);
    mouse.state_ = State::Bitten;
    hazard_kit::RequestGameOver();
}

void Mouse::LookForFood() { StartRoutine(FindFood(*this)); }

engine::Routine Mouse::FindFood(Mouse& mouse) {
    co_await engine::Seconds(kFoodDelaySeconds);
    engine::Log::Info("ray");
    engine::Transform& eye = mouse.mouseTransform().GetTransform();
    const engine::Ray ray{eye.Position() + glm::vec3(0, kEyeHeight, 0), eye.Forward()};
    engine::RaycastHit hit;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(mouse.GetScene());
    // A thick ray straight ahead: food up to 3 units off the line can be hit. The first hit
    // decides, so a wall in front of the food ends the attempt, provided foodLayer includes walls.
    if (!world.SphereCast(ray, kFoodRadius, &hit, kFoodReach, mouse.foodLayer, engine::QueryTriggers::Ignore)) {
        engine::Log::Info("dont hit ray");
        co_return;
    }
    engine::GameObject* food = hit.collider ? &hit.collider->GetGameObject() : nullptr;
    if (!food || food->CompareTag(TagName::Wall)) {
        engine::Log::Info("hit wall");
        co_return;
    }
    // Checked again because a second has passed since the drop and the cable may have been spotted
    // by now.
    if (mouse.HasFoundPlug() || mouse.IsDead()) co_return;
    mouse.state_ = State::Eating;
    mouse.OnFoodWalk(true);
    mouse.PlaySurprise();
    // Read before the pause; food that moves afterwards is not followed.
    const glm::vec3 at = food->GetTransform().Position();
    co_await engine::Seconds(kSurpriseSeconds);
    engine::Routine walk = MoveAtPosition(mouse, at, true, mouse.moveSpeed, {});
    co_await std::move(walk);
    device_feedback::PlaySound("Mouse", 0.1f, 1.0f);
    device_feedback::Play(mouse.eatEff);
    // Back to Watching, so that the next drop can send the mouse to food again.
    mouse.state_ = State::Watching;
    mouse.OnFoodWalk(false);
}

engine::Routine Mouse::MoveAtPosition(Mouse& mouse, glm::vec3 target, bool isOffset, float speed, std::function<void()> callback) {
    engine::GameObject& self = mouse.GetGameObject();
    // A mouse outside the stage root is moved under it; one already somewhere below it keeps its
    // parent.
    if (engine::GameObject* root = hazard_kit::StageRootOf(self); root && self.Parent() != root && !self.IsChildOf(*root)) self.SetParent(root, true);
    engine::Transform& t = mouse.mouseTransform().GetTransform();
    const glm::vec3 start = t.Position();
    glm::vec3 end = target;
    if (isOffset) {
        // Ends kStopShort before the target along the line from the start: from (0, 0, 0) to a
        // target at (0, 0, 5) the walk ends at (0, 0, 3), which takes 1 second at speed 3. Without
        // a direction the end equals the start, so the turn and the movement below are both
        // skipped.
        if (const std::optional<glm::vec3> d = hazard_kit::Direction(target - start)) end = target - kStopShort * *d;
        else end = start;
    }
    if (engine::Animator* a = mouse.anim.Get()) a->CrossFade("Walk", 0.5f);
    if (const std::optional<float> yaw = hazard_kit::YawTowards(end - start)) {
        glm::vec3 euler = t.EulerAngles();
        t.SetEulerAngles({euler.x, *yaw, euler.z});
    }
    const float distance = glm::length(end - start);
    // Also keeps a zero speed out of the division; the callback still runs when the movement is
    // skipped.
    if (speed > 0.0f && distance > 1e-5f) {
        // A handle rather than a reference, since the node may be destroyed while the walk is
        // running.
        engine::Handle<engine::GameObject> moving(&mouse.mouseTransform());
        auto step = [moving, start, end](float p) {
            if (engine::GameObject* m = moving.Get()) m->GetTransform().SetPosition(start + (end - start) * std::min(p, 1.0f));
        };
        engine::Routine lerp = QuillonUtilities::VellUtilities::FloatLerp(distance / speed, step).Run();
        co_await std::move(lerp);
    }
    if (callback) callback();
}

void Mouse::Die() {
    // One bullet can be reported more than once, by the hitbox and by the mouse itself; only the
    // first report counts.
    if (IsDead()) return;
    hazard_kit::ShakeCamera();
    if (engine::Animator* a = anim.Get()) a->CrossFade("Dead", 0.0f);
    // Set before OnFound is called, so an override that asks for the state already sees Dead.
    state_ = State::Dead;
    // A dead mouse bites nothing: a spotted plug's walk and bite stop with it.
    StopAllRoutines();
    OnFound();
    device_feedback::Vibrate(VibrationType::ImpactHeavy);
    if (engine::GameObject* cone = fieldOfViewSprite.Get()) cone->SetActive(false);
}

void Mouse::Hold() {
    // A dead mouse cannot become Held, but a held one can still die, since Die checks only for
    // Dead.
    if (IsDead() || IsHeld()) return;
    state_ = State::Held;
    StopAllRoutines();
    OnFound();
    if (engine::GameObject* cone = fieldOfViewSprite.Get()) cone->SetActive(false);
}

void Mouse::OnCollisionEnter(const engine::Collision& collision) {
    if (HitByBullet(collision)) Die();
}

void Mouse::OnTriggerEnter(engine::Collider& other) {
    if (IsBullet(&other.GetGameObject())) Die();
}
