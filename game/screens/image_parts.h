#pragma once
// A Cordane part with an engine image: Show and Hide enable and disable the image (the object
// stays), and colours tween along `imageColorCurve`.
#include <memory>

#include "engine/ui/image.h"
#include "game/screens/cordane_ugui_parts.h"

namespace Cordane {

class ImageParts : public uGUIParts {
public:
    engine::Color startColor{1.0f}, endColor{1.0f};
    engine::AnimationCurve imageColorCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    engine::Image* GetImage();
    void Show() override;
    void Hide() override;
    void UpdateRaycastTarget(bool on);
    void ChangeImage(std::shared_ptr<engine::Sprite> sprite);
    void ChangeColor(const engine::Color& color);
    void ChangeColor(const engine::Color& start, const engine::Color& end, float duration, Action onFinish = {});
    void SetFillAmount(float amount);

protected:
    void Awake() override;
    engine::RoutineHandle imageColorCor;

private:
    engine::Image* image = nullptr;
};

}  // namespace Cordane
