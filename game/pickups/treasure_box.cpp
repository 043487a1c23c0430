#include "game/pickups/treasure_box.h"

#include "engine/core/game_object.h"
#include "game/devices/device_feedback.h"
#include "game/pickups/pickup_services.h"

void TreasureBox::Init() {
    // A box opened before the stage was linked (its plug started in a socket) stays open.
    const bool opened = isOpen;
    NoBatteryObject::Init();
    InitRope();
    isOpen = opened;
}

void TreasureBox::OnConnected() {
    if (isOpen) return;
    isOpen = true;
    if (engine::Animator* animator = boxAnimator.Get()) animator->CrossFade("Open", 0.0f);
    device_feedback::PlaySound("TreasureChest", 0.25f, 1.0f);
    PresentItem();
}

void TreasureBox::PresentItem() {
    engine::Handle<TreasureBox> self(*this);
    pickup_services::PresentCoinFrom(*this, kCoins, GetTransform().Position(), [self] {
        if (TreasureBox* box = self.Get()) box->Done();
    });
}
