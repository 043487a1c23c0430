#pragma once
// The Cordane kit's base part: a screen rectangle that tweens its position, scale, rotation and
// opacity along designer curves. A new tween of a kind stops the running one of that kind; a
// duration of 0 or less becomes 0.001 s. Each frame (game time) the rate is elapsed / duration,
// clamped to 0..1, and the value start + (end - start) * clamp(curve(rate), 0, 1); opacity tweens
// without a curve use the rate itself. The frame after the rate reaches 1, onFinish is called.
// Tweens are the part's routines: hiding its object or StopAllCoroutine stops them.
#include <functional>

#include <glm/vec2.hpp>

#include "engine/anim/curve.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Cordane {

class uGUIParts : public engine::Component {
public:
    using Action = std::function<void()>;

    // Designer data.
    float Width = 0, Height = 0;
    bool IsActive = false;
    bool hideOnAwake = false;
    engine::AnimationCurve movementCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve scaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve rotationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    engine::RectTransform& RectTrans();
    engine::CanvasGroup* CanvasGroup();

    void MovePosition(glm::vec2 start, glm::vec2 end, float duration, Action onFinish = {});
    void MovePosition(glm::vec2 end, float duration, Action onFinish = {});
    // Canvas-space position, along the given curve.
    void MoveWorldPosition(const engine::AnimationCurve& curve, glm::vec2 end, float duration, Action onFinish = {});
    void ChangeScale(glm::vec2 start, glm::vec2 end, float duration, Action onFinish = {});
    void ChangeScale(glm::vec2 start, glm::vec2 end, const engine::AnimationCurve& curve, float duration, Action onFinish = {});
    void ChangeScale(glm::vec2 end, float duration, Action onFinish = {});
    // Degrees about the screen normal.
    void Rotate(float startAngle, float endAngle, float duration, Action onFinish = {});
    void Rotate(float endAngle, float duration, Action onFinish = {});
    void ChangeCanvasAlpha(float value);
    void ChangeCanvasAlpha(float start, float end, float duration, Action onFinish = {});
    void ChangeSize(glm::vec2 size);
    void ChangeWidth(float width);
    void SetParent(engine::GameObject* parent);

    void Activate();
    void Deactivate();
    virtual bool CanActivate() { return true; }
    virtual void OnActivate() { IsActive = true; }
    virtual void OnDeactivate() { IsActive = false; }
    virtual void Show();
    virtual void Hide();
    void StopAllCoroutine() { StopAllRoutines(); }

    glm::vec2 MyLocalPos() { return RectTrans().AnchoredPosition(); }
    glm::vec2 MyAnchoredPos() { return RectTrans().AnchoredPosition(); }
    glm::vec2 MyWorldPos() { return RectTrans().CanvasPosition(); }

protected:
    void Awake() override;

    // The shared tween shape: `apply` gets the clamped curve value (or the rate, without a curve).
    static engine::Routine CurveTween(float duration, const engine::AnimationCurve* curve, std::function<void(float)> apply, Action onFinish);
    void Restart(engine::RoutineHandle& running, engine::Routine routine);
    static float SafeDuration(float d) { return d <= 0.0f ? 0.001f : d; }

    glm::vec2 startPos{0}, endPos{0}, startScale{1}, endScale{1};
    float startAngle = 0, endAngle = 0, startAlpha = 1, endAlpha = 1;
    engine::RoutineHandle moveCor, scaleCor, rotateCor, alphaCor;

private:
    engine::RectTransform* rectTrans = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
};

}  // namespace Cordane
