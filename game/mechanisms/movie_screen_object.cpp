/*
 * Eases the screen's height towards a target that the power handlers switch along with the light.
 * Init sets both from the current connection state, and Update does the moving.
 */
#include "game/mechanisms/movie_screen_object.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

void MovieScreenObject::Init() {
    NoBatteryObject::Init();
    InitRope();
    if (engine::GameObject* l = light.Get()) l->SetActive(IsConnecting());
    targetY_ = IsConnecting() ? kDownY : kUpY;
    engine::Log::Info("on init");
}

void MovieScreenObject::OnConnected() {
    engine::Log::Info("on connected");
    targetY_ = kDownY;
    if (engine::GameObject* l = light.Get()) l->SetActive(true);
    NoBatteryObject::OnConnected();
}

void MovieScreenObject::OnDisconnected() {
    targetY_ = kUpY;
    if (engine::GameObject* l = light.Get()) l->SetActive(false);
    NoBatteryObject::OnDisconnected();
}

void MovieScreenObject::Update() {
    engine::GameObject* s = screen.Get();
    if (!s) return;
    glm::vec3 p = s->GetTransform().Position();
    // Each frame covers a share dt of the remaining way: from 38 towards 12 at 0.02 s, the first
    // step is 0.52, and later ones shrink.
    p.y += (targetY_ - p.y) * static_cast<float>(Time().deltaTime);
    s->GetTransform().SetPosition(p);
}
