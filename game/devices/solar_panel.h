#pragma once
// A solar panel: a hook-up object powered while a laser beam hits it. The bound device loses power
// on the 11th frame after the beam last hit the panel, so a beam that flickers holds it on.
#include "game/power/hook_up_object.h"

class SolarPanel : public HookUpObject {
public:
    static constexpr int kFramesWithoutLight = 9;

    int OldHitLight = 0;

    // The beam hit the panel this frame.
    void OnConnectPath() override;
    // Once a frame: counts the frames without light and drops the path after the tenth.
    void OnDisconnectPath() override;

protected:
    void Update() override { OnDisconnectPath(); }
};
