/*
 * Smooths a flickering beam with one counter that hits reset and Update raises.
 */
#include "game/devices/solar_panel.h"

#include "engine/core/log.h"

void SolarPanel::OnConnectPath() {
    OldHitLight = 0;
    if (IsConnectingPath()) return;
    engine::Log::Info("on connecting path");
    HookUpObject::OnConnectPath();
}

void SolarPanel::OnDisconnectPath() {
    // Counts 0 to 9 return here; the counter then rests at 10 until the next hit.
    if (OldHitLight <= kFramesWithoutLight) {
        ++OldHitLight;
        return;
    }
    if (!IsConnectingPath()) return;
    engine::Log::Info("on disconnect path");
    HookUpObject::OnDisconnectPath();
}
