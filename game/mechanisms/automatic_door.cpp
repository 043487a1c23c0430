/*
 * Slides two panels to mirrored local x positions and switches the blocking collider to match.
 * Awake records the closed position, and each power change cancels the running slide and starts
 * one from wherever the panels stand. The collider goes off before the panels open but comes on
 * only after they have closed, so it never blocks a doorway that is still closing.
 */
#include "game/mechanisms/automatic_door.h"

#include "engine/core/game_object.h"
#include "game/kit/easing.h"
#include "game/kit/vell_utilities.h"

using QuillonUtilities::Easing;

void AutomaticDoor::Awake() {
    NoBatteryObject::Awake();
    // The closed position is read from the right panel only, before anything moves it; the left
    // panel gets its negative, so the closed layout must be symmetric about local x = 0.
    if (engine::GameObject* r = right.Get()) closePositionX_ = r->GetTransform().LocalPosition().x;
}

void AutomaticDoor::Init() {
    NoBatteryObject::Init();
    InitRope();
    SetIsConnecting(true);
}

void AutomaticDoor::OnConnected() {
    // A closing slide left running would fight over the panels and switch the collider back on at
    // its end.
    StopAllRoutines();
    if (engine::BoxCollider* c = closeCollision.Get()) c->SetEnabled(false);
    SlideTo(openPositionX, false);
}

void AutomaticDoor::OnDisconnected() {
    StopAllRoutines();
    SlideTo(closePositionX_, true);
}

void AutomaticDoor::Place(float leftX, float rightX) {
    for (auto [panel, x] : {std::pair{left.Get(), leftX}, std::pair{right.Get(), rightX}}) {
        if (!panel) continue;
        glm::vec3 p = panel->GetTransform().LocalPosition();
        panel->GetTransform().SetLocalPosition({x, p.y, p.z});
    }
}

void AutomaticDoor::SlideTo(float x, bool closeAfter) {
    // No routine runs on an inactive object: the panels go there at once.
    if (!GetGameObject().ActiveInHierarchy()) {
        Place(-x, x);
        if (engine::BoxCollider* c = closeCollision.Get(); c && closeAfter) c->SetEnabled(true);
        return;
    }
    StartRoutine(Slide(*this, x, closeAfter));
}

engine::Routine AutomaticDoor::Slide(AutomaticDoor& door, float x, bool closeAfter) {
    // Starting from the current position keeps a reversal in mid-slide from jumping. A missing
    // panel takes its target as its start, which Place then ignores.
    const float leftFrom = door.left ? door.left->GetTransform().LocalPosition().x : -x;
    const float rightFrom = door.right ? door.right->GetTransform().LocalPosition().x : x;
    auto step = [&door, leftFrom, rightFrom, x](float t) {
        // FloatLerp may pass a value above 1 on its last frame, so t is capped before easing.
        const float e = std::clamp(Easing::GetEase(std::min(t, 1.0f), QuillonUtilities::EaseType::InCubic), 0.0f, 1.0f);
        // At e = 0.125 a right panel going from 2 to 8.25 stands at about 2.78.
        door.Place(leftFrom + (-x - leftFrom) * e, rightFrom + (x - rightFrom) * e);
    };
    engine::Routine lerp = QuillonUtilities::VellUtilities::FloatLerp(kSlideSeconds, step).Run();
    co_await std::move(lerp);
    if (engine::BoxCollider* c = door.closeCollision.Get(); c && closeAfter) c->SetEnabled(true);
}
