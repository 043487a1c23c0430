/*
 * Switches a light between lit, dark and hidden by toggling three images, skipping a handle that
 * yields no object. Activate shows the back and dark images and leaves lit_ and the light image as
 * they were.
 */
#include "game/devices/dark_light.h"

#include "engine/core/game_object.h"

namespace {
void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void DarkLight::LightOn() {
    lit_ = true;
    Show(lightImage, true);
    Show(darkImage, false);
}

void DarkLight::LightOff() {
    lit_ = false;
    Show(lightImage, false);
    Show(darkImage, true);
}

void DarkLight::Activate() {
    Show(backImage, true);
    Show(darkImage, true);
}

void DarkLight::Hide() {
    lit_ = false;
    Show(lightImage, false);
    Show(darkImage, false);
    Show(backImage, false);
}
