#include "game/devices/dark_room.h"

#include "engine/core/scene.h"
#include "game/devices/my_effector.h"

void DarkRoom::Awake() {
    if (MyEffector* effector = MyEffector::Instance()) overlay_ = effector->DarkLight;
    DarkLight* overlay = overlay_.Get();
    if (!overlay) return;
    overlay->Activate();
    overlay->LightOff();  // a bulb left lit by the stage before does not light this room
}

void DarkRoom::OnDestroy() {
    DarkLight* overlay = overlay_.Get();
    if (!overlay) return;
    for (DarkRoom* room : GetScene().FindObjectsOfType<DarkRoom>(true)) {
        if (room != this && room->IsAlive()) return;
    }
    overlay->Hide();
}
