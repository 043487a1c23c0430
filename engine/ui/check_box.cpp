/*
 * Updates the value and the check mark before telling listeners, so a listener finds both already
 * in step; setting the value it already has raises nothing.
 */
#include "engine/ui/check_box.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

void CheckBox::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged_.Invoke(isOn_);
}

void CheckBox::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Refresh();
}

void CheckBox::SetCheckMark(Graphic* mark) {
    checkMark_ = mark;
    Refresh();
}

void CheckBox::Refresh() {
    if (Graphic* m = checkMark_.Get()) m->SetEnabled(isOn_);
}

void CheckBox::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
