/*
 * Connects a device to its power source by listening to a plug, a hook-up object or both; either
 * one calls the same virtual OnConnected and OnDisconnected, so a subclass need not know which it
 * has. Both sources share one flag, and the last event decides it.
 */
#include "game/devices/no_battery_object.h"

#include "engine/core/game_object.h"
#include "game/devices/phone_material.h"
#include "game/power/hook_up_object.h"
#include "game/power/my_rope.h"
#include "game/power/plug.h"

void NoBatteryObject::Awake() {
    if (!rope_) rope_ = GetGameObject().GetComponentInChildren<MyRope>(true);
}

void NoBatteryObject::SetPlug(Plug* plug) {
    // The old plug's listeners go first, or a replaced plug would still switch this device.
    // Passing null just detaches it.
    if (Plug* old = plug_.Get()) {
        old->OnConnected.Remove(plugConnectedId_);
        old->OnDisconnected.Remove(plugDisconnectedId_);
    }
    plug_ = plug;
    if (!plug) return;
    plugConnectedId_ = plug->OnConnected.Add(*this, [this] { OnConnected(); });
    plugDisconnectedId_ = plug->OnDisconnected.Add(*this, [this] { OnDisconnected(); });
}

void NoBatteryObject::SetHookUpObject(HookUpObject* hookUp) {
    if (HookUpObject* old = hookUpObject_.Get()) {
        old->OnConnected.Remove(hookConnectedId_);
        old->OnDisconnected.Remove(hookDisconnectedId_);
    }
    hookUpObject_ = hookUp;
    if (!hookUp) return;
    hookConnectedId_ = hookUp->OnConnected.Add(*this, [this] { OnConnected(); });
    hookDisconnectedId_ = hookUp->OnDisconnected.Add(*this, [this] { OnDisconnected(); });
}

const std::shared_ptr<engine::Material>& NoBatteryObject::PhoneMaterial() const { return GetPhoneMaterial(color); }

void NoBatteryObject::Init() {
    initialized_ = true;
    const auto& material = PhoneMaterial();
    if (Plug* plug = plug_.Get()) plug->SetMaterial(material);
    if (MyRope* rope = rope_.Get()) rope->SetMaterial(material);
}

// Needs the rope from Awake or SetRope and the power source already set, as the anchor is read
// here once. With no anchor the rope keeps the end it has and is still initialised.
void NoBatteryObject::InitRope() {
    MyRope* rope = rope_.Get();
    if (!rope) return;
    engine::GameObject* anchor = nullptr;
    if (Plug* plug = plug_.Get()) anchor = plug->Anchor.Get();
    if (!anchor) {
        if (HookUpObject* hookUp = hookUpObject_.Get()) anchor = hookUp->Anchor.Get();
    }
    if (anchor) rope->SetEnd(anchor);
    rope->Init();
}

void NoBatteryObject::OnConnected() { isConnecting_ = true; }

void NoBatteryObject::OnDisconnected() { isConnecting_ = false; }

void NoBatteryObject::SetRope(MyRope* rope) { rope_ = rope; }
