#pragma once
// A treasure box on a cable: plugged in, it opens once and pays its prize, 100 coins flown from
// the box to the coin counter; it is done (IsConnecting) when they have landed, and stays open and
// done when unplugged. The coins are stored when the flight starts, so a stage that ends during
// the flight loses none, and the flight's end reaches the box only while it still exists.
#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "game/devices/no_battery_object.h"

class TreasureBox : public NoBatteryObject {
public:
    static constexpr int kCoins = 100;

    // Scene data.
    engine::Handle<engine::Animator> boxAnimator;  // state "Open"

    bool IsOpen() const { return isOpen; }
    std::string_view Kind() const override { return "TreasureBox"; }

    void Init() override;
    // Opens the box (animation, sound, prize); nothing once it is open.
    void OnConnected() override;
    // An opened box stays open.
    void OnDisconnected() override {}

protected:
    // Pays the prize: the coin flight, then Done.
    virtual void PresentItem();
    // The prize has been shown: the box counts as powered from now on.
    void Done() { NoBatteryObject::OnConnected(); }

    bool isOpen = false;
};
