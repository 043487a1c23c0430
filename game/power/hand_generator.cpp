/*
 * Turns a held touch into a lasting charge and hands that charge to the plug in the socket. Update
 * reads the touch each frame: a press on the generator starts the spark loop, holding it turns the
 * handle and adds up time, and enough time with a plug in place raises the plug's OnConnected.
 * Once isCharged_ is set, Update only turns the handle, and PlugIn powers later plugs itself. The
 * spark loop runs beside Update as a routine and shares isClick_ with it.
 */
#include "game/power/hand_generator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "game/kit/vell_utilities.h"
#include "game/power/my_rope.h"
#include "game/power/plug.h"
#include "game/power/touch_getter.h"

void HandGenerator::SetRope(MyRope* rope) { rope_ = rope; }

void HandGenerator::Start() {
    // Init does nothing on a cable that is already set up, so this is harmless if the cable was
    // initialised first.
    if (MyRope* r = rope_.Get()) r->Init();
    mainCamera_ = engine::Camera::Main(GetScene());
}

void HandGenerator::PlugIn(Plug* plug) {
    if (!plug) return;
    SetConnecting(true);
    // The body is made kinematic before the insertion starts, so physics forces do not move the
    // plug while it is being placed.
    if (engine::RigidBody* b = plug->Body()) b->SetKinematic(true);
    StartInsertion(*plug);
    plug->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    Link(*plug);
    // A generator cranked earlier keeps its charge: a plug put in again later has power at once.
    if (isCharged_) plug->OnConnected.Raise();
}

void HandGenerator::UnPlug() {
    // The base class unplugs first; the pool then takes back the sparks, whose routines no longer
    // run to return them.
    PlugSocket::UnPlug();
    if (auto* p = pool.Get()) p->ReturnAllInstance();
}

bool HandGenerator::TouchIsOnGenerator() const {
    engine::Camera* camera = mainCamera_.Get();
    if (!camera) return false;
    const glm::vec3 p = TouchGetter::GetTouchPositon(GetScene());
    engine::RaycastHit hit;
    // The ray tests this one layer, so a plug or wall in front of the generator does not block the
    // touch.
    const std::uint32_t mask = GetScene().Layers().Mask({"HandGenerator"});
    return engine::PhysicsWorld::Of(GetScene()).Raycast(camera->ScreenPointToRay({p.x, p.y}), &hit, kTouchReach, mask);
}

void HandGenerator::TurnHandle() {
    if (engine::GameObject* h = handle.Get()) {
        engine::Transform& t = h->GetTransform();
        // Multiplying on the right turns the handle about its own Z axis. At 300 degrees per
        // second, a frame of 0.02 s turns it by 6 degrees.
        t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(speed * Time().deltaTime), glm::vec3(0, 0, 1)));
    }
}

void HandGenerator::Update() {
    if (isCharged_) {
        TurnHandle();
        return;
    }
    const TouchInfo touch = TouchGetter::GetTouch(GetScene());
    if (touch == TouchInfo::None) return;
    const bool onGenerator = TouchIsOnGenerator();
    if (touch == TouchInfo::Began && onGenerator) {
        isClick_ = true;
        // A loop from an earlier press may still be waiting out its interval; without the stop,
        // two loops would send sparks at once.
        StopRoutine(effect_);
        effect_ = StartRoutine(RunEnergyEffect(*this));
    } else if (touch == TouchInfo::Touching && isClick_) {
        // Sliding off ends the press. Coming back without lifting the finger does not resume
        // charging, since isClick_ is set only on Began.
        if (!onGenerator) {
            isClick_ = false;
            return;
        }
        TurnHandle();
        // The time is not reset between presses, so short ones add up. With frames of 0.03 s,
        // three give 0.09 and the fourth gives 0.12, which passes kChargeSeconds.
        chargePower_ += Time().deltaTime;
        if (chargePower_ > kChargeSeconds) {
            // Without a plug the generator stays uncharged however long it is cranked; the time is
            // kept, so a plug put in later gets power on the next held frame.
            if (Plug* plug = ConnectingPlug()) {
                plug->OnConnected.Raise();
                if (engine::GameObject* spark = sparkParticle.Get()) spark->SetActive(true);
                isCharged_ = true;
            }
        }
    } else if (touch == TouchInfo::Ended && isClick_) {
        isClick_ = false;
    }
}

bool HandGenerator::TouchIsHeldOnGenerator() const {
    const TouchInfo touch = TouchGetter::GetTouch(GetScene());
    return (touch == TouchInfo::Began || touch == TouchInfo::Touching) && TouchIsOnGenerator();
}

// Sparks run for as long as the finger stays on the generator, charged or not.
engine::Routine HandGenerator::RunEnergyEffect(HandGenerator& generator) {
    // The touch is looked at once per interval, so the loop can outlast the finger by up to
    // kEffectInterval.
    while (generator.TouchIsHeldOnGenerator()) {
        if (auto* p = generator.pool.Get()) {
            if (EnergyEffect* spark = p->GetInstance()) generator.StartRoutine(MoveSpark(generator, engine::Handle<EnergyEffect>(spark)));
        }
        co_await engine::Seconds(kEffectInterval);
    }
    generator.isClick_ = false;
}

engine::Routine HandGenerator::MoveSpark(HandGenerator& generator, engine::Handle<EnergyEffect> spark) {
    MyRope* rope = generator.rope_.Get();
    engine::Handle<engine::GameObject> from = rope ? rope->End() : nullptr;
    engine::Handle<engine::GameObject> to = rope ? rope->First() : nullptr;
    // Both ends are read anew at each step, so the spark follows a moving cable. It flies straight
    // from the rope's end to its first attach point, not along the cable's curve.
    auto step = [spark, from, to](float t) {
        EnergyEffect* s = spark.Get();
        if (!s || !from || !to) return;
        const glm::vec3 a = from->GetTransform().Position();
        const glm::vec3 b = to->GetTransform().Position();
        s->GetTransform().SetPosition(a + (b - a) * std::min(t, 1.0f));
    };
    // Named, not a temporary of the co_await: GCC 12 destroys those twice.
    engine::Routine lerp = QuillonUtilities::VellUtilities::FloatLerp(kEffectTravelSeconds, step).Run();
    co_await std::move(lerp);
    if (auto* p = generator.pool.Get()) p->ReturnInstance(spark.Get());
}
