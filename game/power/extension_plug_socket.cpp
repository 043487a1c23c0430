/*
 * Relays power from the extension's own plug to the plug in its socket. Wire listens to the own
 * plug, whose events update isCharged_ and are raised again on the inserted plug. PlugIn handles
 * the other order, when power is there before the plug is.
 */
#include "game/power/extension_plug_socket.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/rigid_body.h"
#include "game/power/my_rope.h"
#include "game/power/plug.h"

void ExtensionPlugSocket::SetRope(MyRope* rope) { rope_ = rope; }

void ExtensionPlugSocket::Awake() {
    PlugSocket::Awake();
    Wire();
}

void ExtensionPlugSocket::Wire() {
    Plug* own = plug.Get();
    // Awake and Start both come here; wired_ keeps the listeners from being added twice. It stays
    // false while there is no plug, so Start can try again.
    if (!own || wired_) return;
    wired_ = true;
    own->OnConnected.Add(*this, [this] { OnOwnPlugConnected(); });
    own->OnDisconnected.Add(*this, [this] { OnOwnPlugDisconnected(); });
}

void ExtensionPlugSocket::Start() {
    Wire();
    Plug* own = plug.Get();
    if (!own) return;
    own->SetRope(rope_.Get());
    if (MyRope* r = rope_.Get()) {
        // The cable gets its end before Init. An end already set is kept; otherwise the plug's
        // Anchor is used, or the plug's object if it has none.
        if (!r->End()) r->SetEnd(own->Anchor ? own->Anchor.Get() : &own->GetGameObject());
        r->Init();
    }
}

void ExtensionPlugSocket::PlugIn(Plug* inserted) {
    if (!inserted) return;
    PlayOutletSound();
    SetConnecting(true);
    if (engine::RigidBody* b = inserted->Body()) b->SetKinematic(true);
    if (GetGameObject().ActiveInHierarchy()) {
        StartInsertion(*inserted);
    } else {
        PlaceAtOnce(*inserted);
    }
    inserted->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    Link(*inserted);
    // Raised after Link, so listeners run with the plug already linked. Without charge nothing is
    // raised until the own plug gets power.
    if (isCharged_) inserted->OnConnected.Raise();
}

void ExtensionPlugSocket::OnOwnPlugConnected() {
    isCharged_ = true;
    if (Plug* inserted = ConnectingPlug()) inserted->OnConnected.Raise();
}

void ExtensionPlugSocket::OnOwnPlugDisconnected() {
    isCharged_ = false;
    Plug* inserted = ConnectingPlug();
    // If the own plug sits in its own socket, raising its event here would call this handler again
    // without end.
    if (inserted && inserted != plug.Get()) inserted->OnDisconnected.Raise();
}
