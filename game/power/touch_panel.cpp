/*
 * Turns the engine panel's down and up events into a touch that lasts over frames. One flag links
 * them: down sets it, each update reports while it is set, and up clears it.
 */
#include "game/power/touch_panel.h"

#include "engine/core/game_object.h"
#include "game/power/touch_getter.h"

namespace {
glm::vec2 TouchPosition(const engine::Component& c) {
    const glm::vec3 p = TouchGetter::GetTouchPositon(c.GetScene());
    return {p.x, p.y};
}
}  // namespace

void TouchPanel::Awake() {
    engine::TouchPanel* panel = GetGameObject().GetComponent<engine::TouchPanel>();
    if (!panel) panel = &GetGameObject().AddComponent<engine::TouchPanel>();
    panel_ = panel;
    downId_ = panel->OnDown().AddListener([this](glm::vec2) { PointerDown(); });
    upId_ = panel->OnUp().AddListener([this](glm::vec2) { PointerUp(); });
}

void TouchPanel::OnDestroy() {
    // The engine panel may be destroyed before this component, hence the handle check.
    if (engine::TouchPanel* panel = panel_.Get()) {
        panel->OnDown().RemoveListener(downId_);
        panel->OnUp().RemoveListener(upId_);
    }
}

void TouchPanel::PointerDown() {
    isTouching_ = true;
    OnTouchStart.Raise(TouchPosition(*this));
}

void TouchPanel::PointerUp() {
    // An up without a down before it is dropped, so each end reported has a start.
    if (!isTouching_) return;
    isTouching_ = false;
    OnTouchEnd.Raise(TouchPosition(*this));
}

void TouchPanel::Update() {
    if (isTouching_) OnTouching.Raise(TouchPosition(*this));
}
