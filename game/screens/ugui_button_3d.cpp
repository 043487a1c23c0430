/*
 * Plays a press on scene objects before handing over to the kit button's own click. OnClick starts
 * the Press routine, which locks the button, moves the face to the shadow and back, and marks its
 * scope as finished. The scope's destructor then calls EndPress, which either runs the click or
 * restores the face, and unlocks the button in both cases.
 */
#include "game/screens/ugui_button_3d.h"

#include <utility>

#include "engine/anim/tween.h"
#include "engine/core/game_object.h"
#include "game/kit/easing.h"

namespace QuillonUtilities {

namespace {

// Ends the press when the routine's frame goes, whether it ran to the end or was stopped.
struct PressScope {
    engine::Handle<UGUIButton3D> button;
    std::function<void(bool)> end;
    bool ran = false;
    ~PressScope() {
        // The callback holds a plain pointer to the button, so the handle must be tested before it
        // is called.
        if (button && end) end(ran);
    }
};

}  // namespace

void UGUIButton3D::OnClick() {
    // A press during a press is ignored; without a face or a shadow the click runs at once, with
    // no movement.
    if (pressing_ || !buttonImage || !shadowImage) {
        if (!pressing_) UGUIButton::OnClick();
        return;
    }
    StartRoutine(Press());
}

engine::Routine UGUIButton3D::Press() {
    pressing_ = true;
    GetButton().SetInteractable(false);
    engine::Transform& face = buttonImage->GetTransform();
    // Kept in local space, so a face put back after a cut-short press still fits a parent that has
    // moved. It must be set before the scope exists, since EndPress reads it.
    faceRest_ = face.LocalPosition();
    PressScope scope{engine::Handle<UGUIButton3D>(this), [this](bool ran) { EndPress(ran); }};
    const glm::vec3 rest = face.Position();
    const glm::vec3 pressed = shadowImage->GetTransform().Position();
    engine::Handle<engine::GameObject> faceObject = buttonImage;
    // Made outside the co_await: GCC 12 destroys a lambda temporary of a co_await expression twice.
    engine::Routine move = engine::ValueTo(0, 1, {.duration = 0.15f, .ease = &Easing::Yoyo, .time = engine::TweenTime::Unscaled},
                                           [faceObject, rest, pressed](float p) {
                                               if (faceObject) faceObject->GetTransform().SetPosition(rest + (pressed - rest) * p);
                                           });
    co_await std::move(move);
    // Not reached when the routine is stopped, so the scope then reports false and no click is
    // run.
    scope.ran = true;
}

void UGUIButton3D::EndPress(bool ran) {
    if (!pressing_) return;
    pressing_ = false;
    if (ran) {
        UGUIButton::OnClick();
    } else if (buttonImage) {
        buttonImage->GetTransform().SetLocalPosition(faceRest_);
    }
    GetButton().SetInteractable(true);
}

}  // namespace QuillonUtilities
