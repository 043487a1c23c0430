#pragma once
// A Cordane button: a face (`buttonImage`) over a shadow (`shadowImage`). A click (press and
// release on it) sinks the face 15 units along the face's movement curve over 0.2 s, then calls
// the registered action; with `isOnlyOnce` the button stops taking touches after its first press,
// so every later touch does nothing.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_events.h"
#include "game/screens/image_parts.h"

namespace Cordane {

class ButtonParts : public ImageParts, public engine::PointerClickHandler {
public:
    // Designer data.
    ImageParts* buttonImage = nullptr;  // the face
    ImageParts* shadowImage = nullptr;
    bool isOnlyOnce = false;
    bool useAniamtion = true;
    engine::CanvasGroup* canvas = nullptr;

    void ResistEvent(std::function<void()> action) { onClickAction = std::move(action); }
    // Calls the registered action.
    virtual void OnClick();
    void ChangeColor(const engine::Color& faceColor, const engine::Color& shadowColor);
    // Touch off and on.
    void Ignore();
    void Enable();
    bool IsIgnored() const { return ignored_; }
    void EnableOnlyOnce() { isOnlyOnce = true; }
    void Hide() override;
    void Show() override;
    // The text inside the face.
    void ChangeSentence(const std::string& text);

    void OnPointerClick(const engine::PointerEventData& e) override;

protected:
    void Init();

private:
    std::function<void()> onClickAction;
    bool isInited = false;
    glm::vec2 initialUpPos{0};
    bool ignored_ = false;
};

}  // namespace Cordane
