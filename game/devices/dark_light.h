#pragma once
// The dark overlay of a light-bulb stage: the room dark until the bulb is lit.
#include "engine/core/component.h"
#include "engine/core/handle.h"

class DarkLight : public engine::Component {
public:
    // Scene data: three screen objects shown or hidden.
    engine::Handle<engine::GameObject> lightImage, darkImage, backImage;

    void LightOn();
    void LightOff();
    void Activate();
    // Hides all three (no stage needs the overlay).
    void Hide();
    bool IsLit() const { return lit_; }

private:
    bool lit_ = false;
};
