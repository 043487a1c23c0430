#pragma once
// Makes its stage a dark room: the dark overlay is shown, unlit, as soon as the stage is built
// (before any plug that starts in a socket can light a bulb), and hidden when the stage goes,
// unless another dark room is still there (a restarted stage is built before the old one goes).
#include "engine/core/handle.h"
#include "game/devices/dark_light.h"
#include "game/stage_model/stage_object.h"

class DarkRoom final : public StageObject {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<DarkLight> overlay_;
};
