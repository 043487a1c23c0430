/*
 * Passes power on to two visuals, the bulb's own colour and the shared dark overlay, and leaves
 * the done flag to the base class. Either visual may be missing; the bulb still counts as lit.
 */
#include "game/devices/light_bulb.h"

#include "engine/core/game_object.h"
#include "game/devices/my_effector.h"

void LightBulb::Awake() {
    NoBatteryObject::Awake();
    if (!colorChanger) colorChanger = GetGameObject().GetComponentInChildren<QuillonUtilities::RendererColorChanger>(true);
    // An overlay set in the scene data wins over the effector's.
    if (!darkLight) {
        if (MyEffector* effector = MyEffector::Instance()) darkLight = effector->DarkLight;
    }
}

void LightBulb::Init() {
    NoBatteryObject::Init();
    InitRope();
}

void LightBulb::OnConnected() {
    if (auto* changer = colorChanger.Get()) changer->SetColor(kLitColor);
    if (DarkLight* overlay = darkLight.Get()) overlay->LightOn();
    NoBatteryObject::OnConnected();
}

void LightBulb::OnDisconnected() {
    if (auto* changer = colorChanger.Get()) changer->SetDefaultColor();
    if (DarkLight* overlay = darkLight.Get()) overlay->LightOff();
    NoBatteryObject::OnDisconnected();
}
