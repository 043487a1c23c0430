#pragma once
// A fixed cable end: powers its device by a path of another kind (light on a solar panel, an
// object on a pressure button) instead of a plug in a socket.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/kit/game_event.h"

class MyRope;

class HookUpObject : public engine::Component {
public:
    engine::Handle<engine::GameObject> Anchor;  // where the cable attaches

    MyRope* Rope() const { return rope_.Get(); }
    void SetRope(MyRope* rope);
    bool IsConnectingPath() const { return isConnectingPath_; }

    // Subscribed by the device (NoBatteryObject::SetHookUpObject).
    QuillonUtilities::GameEvent<> OnConnected;
    QuillonUtilities::GameEvent<> OnDisconnected;

    virtual void OnConnectPath();
    virtual void OnDisconnectPath();

private:
    engine::Handle<MyRope> rope_;
    bool isConnectingPath_ = false;
};
