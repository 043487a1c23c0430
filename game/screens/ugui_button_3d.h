#pragma once
// A kit button whose face and shadow are objects in the 3D scene. A press makes the button
// unpressable, moves the face onto its shadow and back over 0.15 s of real time, then runs the
// kit button's press and makes the button pressable again.
//
// If the press animation is cut short (the button is hidden, or its routines are stopped), the
// face goes back to rest and the button is pressable again, so it never stays dead.
#include "engine/core/handle.h"
#include "game/screens/ugui_button.h"

namespace QuillonUtilities {

class UGUIButton3D : public UGUIButton {
public:
    // Designer data.
    engine::Handle<engine::GameObject> buttonImage;
    engine::Handle<engine::GameObject> shadowImage;

    void OnClick() override;
    bool IsPressing() const { return pressing_; }

private:
    engine::Routine Press();
    void EndPress(bool ran);

    bool pressing_ = false;
    glm::vec3 faceRest_{0.0f};
};

}  // namespace QuillonUtilities
