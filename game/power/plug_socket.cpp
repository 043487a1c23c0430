/*
 * Holds at most one plug, moves it into place and keeps the links between the two in step. Init
 * runs the default plug through the same PlugIn as a dropped one; UnPlug reverses it. Separately,
 * contacts gather in overlapPlugList_ for CanPlugIn to judge, until LateUpdate empties the list.
 * The slide and the delayed fall are routines on this socket, and they hold handles because their
 * targets may go while they wait.
 */
#include "game/power/plug_socket.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/feedback/audio_manager.h"
#include "game/kit/easing.h"
#include "game/kit/vell_utilities.h"
#include "game/power/my_rope.h"
#include "game/power/plug.h"

using QuillonUtilities::Easing;
using QuillonUtilities::VellUtilities;

void PlugSocket::Awake() { body_ = GetGameObject().GetComponent<engine::RigidBody>(); }

void PlugSocket::Init() {
    isConnecting_ = false;
    // A null default plug is fine, as PlugIn returns at once. The call is virtual, so another kind
    // of socket applies its own rule here.
    PlugIn(DefaultConnectPlug.Get());
    if (engine::GameObject* parent = GetGameObject().Parent()) {
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            if (MyRope* rope = parent->Child(i).GetComponent<MyRope>()) {
                rope->Init();
                // Only the first cable among the children of the socket's parent is initialised.
                break;
            }
        }
    }
    // Armed after PlugIn, which makes the socket's body kinematic; the routine releases it later.
    if (useGravity && body_) StartRoutine(FallLater(body_));
}

engine::Routine PlugSocket::FallLater(engine::Handle<engine::RigidBody> body) {
    co_await engine::Seconds(0.5);
    if (engine::RigidBody* b = body.Get()) {
        b->SetKinematic(false);
        // Put to sleep straight after release, so the body rests until something wakes it.
        b->Sleep();
    }
}

void PlugSocket::PlayOutletSound() const {
    if (auto* audio = QuillonUtilities::AudioManager::Instance()) audio->PlayOneShot("Outlet", 0.3f, 2.0f);
}

void PlugSocket::PlugIn(Plug* plug) {
    if (!plug) return;
    const bool active = GetGameObject().ActiveInHierarchy();
    if (active) PlayOutletSound();
    isConnecting_ = true;
    if (engine::RigidBody* b = plug->Body()) b->SetKinematic(true);
    if (body_) body_->SetKinematic(true);
    // An inactive socket places the plug directly, without sound or slide, instead of relying on a
    // routine.
    if (active) {
        StartInsertion(*plug);
    } else {
        PlaceAtOnce(*plug);
    }
    // Straightens the plug's root at once in both cases; the tilt of its visible body is what the
    // slide eases out.
    plug->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    connectingPlug_ = plug;
    // Listeners of OnConnected already find the plug through ConnectingPlug, but the plug's own
    // link is set just after. OnPlugIn comes last, when both links stand.
    plug->OnConnected.Raise();
    plug->SetConnectingSocket(this);
    OnPlugIn.Raise(plug);
}

void PlugSocket::Link(Plug& plug) {
    connectingPlug_ = &plug;
    plug.SetConnectingSocket(this);
}

void PlugSocket::StartInsertion(Plug& plug) { StartRoutine(Insert(*this, engine::Handle<Plug>(&plug))); }

void PlugSocket::PlaceAtOnce(Plug& plug) {
    plug.GetTransform().SetPosition(GetTransform().Position());
    plug.BodyObject().GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

engine::Routine PlugSocket::Insert(PlugSocket& socket, engine::Handle<Plug> plug) {
    engine::Transform& target = socket.GetTransform();
    auto step = [&target, plug](float t) {
        Plug* p = plug.Get();
        if (!p) return;
        const float f = std::clamp(Easing::OutQuad(t), 0.0f, 1.0f);
        engine::Transform& root = p->GetTransform();
        // Each step covers a share of the gap that is left, not of the starting distance. At t =
        // 0.5 OutQuad gives 0.75, so three quarters of the remaining gap goes in that step; at t =
        // 1 the share is 1 and the plug lands exactly on the socket.
        root.SetPosition(root.Position() + (target.Position() - root.Position()) * f);
        engine::Transform& body = p->BodyObject().GetTransform();
        body.SetLocalRotation(glm::slerp(body.LocalRotation(), glm::quat(1, 0, 0, 0), Easing::OutQuad(t)));
    };
    // Named, not a temporary of the co_await: GCC 12 destroys those twice.
    engine::Routine lerp = VellUtilities::FloatLerp(kInsertSeconds, step).Run();
    co_await std::move(lerp);
}

void PlugSocket::UnPlug() {
    Plug* plug = connectingPlug_.Get();
    if (!plug) return;
    // A slide still running would pull the plug back in after it has been moved out.
    StopAllRoutines();
    // Cleared before OnDisconnected, so listeners see the plug as free, while this socket still
    // reports it until the event has returned.
    plug->SetConnectingSocket(nullptr);
    plug->GetTransform().SetPosition(GetTransform().Position() + glm::vec3(0, 0, -1));
    plug->OnDisconnected.Raise();
    connectingPlug_.Reset();
    isConnecting_ = false;
}

// May shorten the list as it answers. With free plugs A and B both listed, the first test fails,
// the erase drops both, and the result is false for either.
bool PlugSocket::CanPlugIn(const Plug* plug) {
    if (overlapPlugList_.size() == 1 && overlapPlugList_.front() == plug) return true;
    std::erase_if(overlapPlugList_, [](const engine::Handle<Plug>& p) { return !p || !p->IsInSocket(); });
    return overlapPlugList_.size() == 1 && overlapPlugList_.front() == plug;
}

void PlugSocket::AddOverlapPlug(Plug& plug) {
    // A plug already in a socket is not a candidate, so it cannot block a free one.
    if (plug.IsInSocket()) return;
    for (const auto& listed : overlapPlugList_) {
        if (listed == &plug) return;
    }
    overlapPlugList_.emplace_back(&plug);
}

// Enter and stay count alike; AddOverlapPlug drops the repeats.
void PlugSocket::OnCollisionEnter(const engine::Collision& collision) { OnCollisionStay(collision); }

void PlugSocket::OnCollisionStay(const engine::Collision& collision) {
    engine::Collider* other = collision.collider.Get();
    if (!other || !other->GetGameObject().CompareTag("PlugBody")) return;
    if (Plug* plug = other->GetGameObject().GetComponentInParent<Plug>()) AddOverlapPlug(*plug);
}

void PlugSocket::LateUpdate() { overlapPlugList_.clear(); }

void PlugSocket::ShowHole(const std::string& holeTemplate) {
    if (engine::GameObject* old = holeObj_.Get()) GetScene().DestroyImmediate(*old);
    engine::GameObject* point = GetGameObject().FindChild("HolePoint");
    // Without a "HolePoint" child the hole hangs on the socket's root.
    holeObj_ = GetScene().Instantiate(holeTemplate, point ? point : &GetGameObject());
}
