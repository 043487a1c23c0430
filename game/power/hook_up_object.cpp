/*
 * Records whether the path is connected and tells the subscribers, setting the flag before the
 * event so that a listener asking IsConnectingPath gets the new state.
 */
#include "game/power/hook_up_object.h"

#include "engine/core/game_object.h"
#include "game/power/my_rope.h"

void HookUpObject::OnConnectPath() {
    isConnectingPath_ = true;
    OnConnected.Raise();
}

void HookUpObject::OnDisconnectPath() {
    isConnectingPath_ = false;
    OnDisconnected.Raise();
}

void HookUpObject::SetRope(MyRope* rope) { rope_ = rope; }
