#pragma once
// A check box: a click flips it; its check mark graphic shows exactly when it is on.
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class CheckBox : public Selectable, public PointerClickHandler {
public:
    bool IsOn() const { return isOn_; }
    // Raises OnValueChanged when the value changes; SetIsOnWithoutNotify does not.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* CheckMark() const { return checkMark_.Get(); }
    void SetCheckMark(Graphic* mark);
    UiEvent<bool>& OnValueChanged() { return onValueChanged_; }

    void OnPointerClick(const PointerEventData& e) override;

private:
    void Refresh();

    bool isOn_ = false;
    Handle<Graphic> checkMark_;
    UiEvent<bool> onValueChanged_;
};

}  // namespace engine
