#pragma once
// Base of every powered device. It learns from its plug (or hook-up object) when power arrives and
// leaves, and keeps one flag, IsConnecting: the device has done its job. The stage's clear rule
// reads nothing else.
//
// Order of calls from the stage builder: the device is made (it takes its references to its own
// parts, sounds and overlays in Awake), `color` is written, SetPlug or SetHookUpObject, then the
// sockets are prepared (a plug that starts in a socket already connects, so OnConnected may come
// before Init), then Init. Init keeps a state already reached: it never clears a connection
// made before it, nor pays a device's reward a second time.
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "game/stage_model/phone_color.h"
#include "game/kit/game_event.h"

class Plug;
class HookUpObject;
class MyRope;

class NoBatteryObject : public engine::Component {
public:
    PhoneColor color = PhoneColor::Blue;

    Plug* GetPlug() const { return plug_.Get(); }
    // Stores the plug and listens to its OnConnected / OnDisconnected.
    void SetPlug(Plug* plug);
    HookUpObject* GetHookUpObject() const { return hookUpObject_.Get(); }
    // The same for a hook-up object.
    void SetHookUpObject(HookUpObject* hookUp);
    // The cable from the device's template (the first MyRope under the device when not set).
    MyRope* Rope() const { return rope_.Get(); }
    void SetRope(MyRope* rope);

    bool IsConnecting() const { return isConnecting_; }
    bool IsInitialized() const { return initialized_; }

    // The device's kind as the runner's state shows it.
    virtual std::string_view Kind() const { return "NoBatteryObject"; }

    // Colours the plug and the cable with the device's colour. Subclasses call the base first.
    virtual void Init();
    virtual void OnConnected();
    virtual void OnDisconnected();

protected:
    void Awake() override;

    void SetIsConnecting(bool connecting) { isConnecting_ = connecting; }
    // The material of `color`.
    const std::shared_ptr<engine::Material>& PhoneMaterial() const;
    // The cable's far end goes to the plug's anchor (else the hook-up object's), then the cable is
    // initialised.
    void InitRope();

private:
    engine::Handle<Plug> plug_;
    engine::Handle<HookUpObject> hookUpObject_;
    engine::Handle<MyRope> rope_;
    QuillonUtilities::ListenerId plugConnectedId_ = 0, plugDisconnectedId_ = 0;
    QuillonUtilities::ListenerId hookConnectedId_ = 0, hookDisconnectedId_ = 0;
    bool isConnecting_ = false;
    bool initialized_ = false;
};
