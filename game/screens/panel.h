#pragma once
// A kit panel: a backdrop image and a content container (an opacity group). Activate shows both
// and fades them in over `showAnimationTime` (0.5 s); Deactivate fades them out over
// `hideAnimationTime` (0.2 s) and then hides each. Either one first stops whatever the panel was
// animating, so a hide during a show starts from the default opacity, not from where the show was.
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"
#include "game/screens/ugui_image.h"
#include "game/screens/ui_animation.h"

namespace QuillonUtilities {

class Panel : public UGUIParts {
public:
    // Designer data.
    UGUIImage* image = nullptr;                // the backdrop
    engine::CanvasGroup* container = nullptr;  // the content
    bool activeOnAwake = false;
    float showAnimationTime = 0.5f;
    float hideAnimationTime = 0.2f;
    UIAnimation showAnimation;
    UIAnimation hideAnimation;

    // Installs the default show and hide animations.
    virtual void SetAnimation();
    virtual void Activate();
    virtual void Deactivate();

    // The backdrop's colour.
    engine::Color GetColor() const override;
    void SetColor(const engine::Color& color) override;
    // The container's opacity.
    float Alpha() const override;
    void SetAlpha(float alpha) override;

    // Wires the designer fields and runs the creation step (for panels built in code, whose
    // fields are set after the component wakes).
    void Setup(UGUIImage* backdrop, engine::CanvasGroup* content, bool active);

protected:
    void Awake() override;

private:
    engine::Routine HideThenDeactivate(UIParts& part, engine::GameObject& object, float duration);
    void ApplyActiveOnAwake();
};

}  // namespace QuillonUtilities
