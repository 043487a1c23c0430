/*
 * Tweens a kit part and switches its visibility. The tween methods record their end values, wrap a
 * small setter in a CurveTween routine and pass it to Restart with the handle of their kind, so a
 * move and a rotation can run side by side while a second move replaces the first. The rectangle
 * and canvas group are looked up on first use and kept. Activate and Deactivate work on the whole
 * object around the virtual Show and Hide, which a subclass may narrow.
 */
#include "game/screens/cordane_ugui_parts.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace Cordane {

void uGUIParts::Awake() {
    const glm::vec2 size = RectTrans().Size();
    Width = size.x;
    Height = size.y;
    // Read before the hide below, so hideOnAwake leaves IsActive as the object was found.
    IsActive = GetGameObject().ActiveSelf();
    if (hideOnAwake) Hide();
}

engine::RectTransform& uGUIParts::RectTrans() {
    if (!rectTrans) {
        rectTrans = GetGameObject().GetComponent<engine::RectTransform>();
        if (!rectTrans) rectTrans = &GetGameObject().AddComponent<engine::RectTransform>();
    }
    return *rectTrans;
}

engine::CanvasGroup* uGUIParts::CanvasGroup() {
    // A missing group is not remembered: the lookup repeats at each call, so a group added later
    // is found. Unlike RectTrans, nothing is added here.
    if (!canvasGroup) canvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
    return canvasGroup;
}

engine::Routine uGUIParts::CurveTween(float duration, const engine::AnimationCurve* curve, std::function<void(float)> apply, Action onFinish) {
    const engine::FrameTime& clock = co_await engine::CurrentTime{};
    // Only a pointer is held, so the curve must outlive the routine: callers pass a member of the
    // part or a copy that `apply` keeps alive.
    const engine::AnimationCurve* c = curve;
    float elapsed = 0;
    for (;;) {
        // Time is added before the first apply, so with a duration of 0.2 and a frame of 0.05 the
        // first rate is 0.25, not 0.
        elapsed += clock.deltaTime;
        const float rate = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // The curve need not end at 1: one that returns to 0 leaves the part at its start value.
        apply(c ? std::clamp(c->Evaluate(rate), 0.0f, 1.0f) : rate);
        co_await engine::NextFrame();
        if (rate >= 1.0f) break;
    }
    if (onFinish) onFinish();
}

void uGUIParts::Restart(engine::RoutineHandle& running, engine::Routine routine) {
    // The handle is about to be overwritten, so the old routine must be stopped first; its
    // onFinish is then not called.
    StopRoutine(running);
    running = StartRoutine(std::move(routine));
}

void uGUIParts::MovePosition(glm::vec2 start, glm::vec2 end, float duration, Action onFinish) {
    startPos = start;
    endPos = end;
    engine::RectTransform* r = &RectTrans();
    // Start and end are captured by value, so later writes to startPos or endPos do not bend a
    // running move; movementCurve is read through its address each frame.
    Restart(moveCor, CurveTween(SafeDuration(duration), &movementCurve, [r, start, end](float v) {
        r->SetAnchoredPosition(start + (end - start) * v);
    }, std::move(onFinish)));
}

void uGUIParts::MovePosition(glm::vec2 end, float duration, Action onFinish) {
    MovePosition(RectTrans().AnchoredPosition(), end, duration, std::move(onFinish));
}

void uGUIParts::MoveWorldPosition(const engine::AnimationCurve& curve, glm::vec2 end, float duration, Action onFinish) {
    engine::RectTransform* r = &RectTrans();
    const glm::vec2 start = r->CanvasPosition();
    startPos = start;
    endPos = end;
    // The caller's curve may be gone after this call. The lambda shares ownership of the copy,
    // which keeps the raw pointer passed beside it valid while the routine runs.
    auto shared = std::make_shared<engine::AnimationCurve>(curve);
    Restart(moveCor, CurveTween(SafeDuration(duration), shared.get(), [r, start, end, shared](float v) {
        r->SetCanvasPosition(start + (end - start) * v);
    }, std::move(onFinish)));
}

void uGUIParts::ChangeScale(glm::vec2 start, glm::vec2 end, const engine::AnimationCurve& curve, float duration, Action onFinish) {
    startScale = start;
    endScale = end;
    engine::RectTransform* r = &RectTrans();
    auto shared = std::make_shared<engine::AnimationCurve>(curve);
    Restart(scaleCor, CurveTween(SafeDuration(duration), shared.get(), [r, start, end, shared](float v) {
        r->SetScale(start + (end - start) * v);
    }, std::move(onFinish)));
}

void uGUIParts::ChangeScale(glm::vec2 start, glm::vec2 end, float duration, Action onFinish) {
    ChangeScale(start, end, scaleCurve, duration, std::move(onFinish));
}

void uGUIParts::ChangeScale(glm::vec2 end, float duration, Action onFinish) {
    // Starting from the present scale lets a new tween take over from a running one without a
    // jump.
    ChangeScale(RectTrans().Scale(), end, scaleCurve, duration, std::move(onFinish));
}

void uGUIParts::Rotate(float start, float end, float duration, Action onFinish) {
    startAngle = start;
    endAngle = end;
    engine::RectTransform* r = &RectTrans();
    Restart(rotateCor, CurveTween(SafeDuration(duration), &rotationCurve, [r, start, end](float v) {
        // Angles are blended as plain numbers, not by the shorter way: 350 to 10 passes 180 at
        // half value.
        r->SetRotationZ(start + (end - start) * v);
    }, std::move(onFinish)));
}

void uGUIParts::Rotate(float end, float duration, Action onFinish) { Rotate(RectTrans().RotationZ(), end, duration, std::move(onFinish)); }

void uGUIParts::ChangeCanvasAlpha(float value) {
    // Without a canvas group nothing changes, though an opacity tween still runs its time and
    // calls onFinish.
    if (engine::CanvasGroup* g = CanvasGroup()) g->SetAlpha(value);
}

void uGUIParts::ChangeCanvasAlpha(float start, float end, float duration, Action onFinish) {
    startAlpha = start;
    endAlpha = end;
    engine::Handle<uGUIParts> self(this);
    Restart(alphaCor, CurveTween(SafeDuration(duration), nullptr, [self, start, end](float v) {
        if (self) self->ChangeCanvasAlpha(start + (end - start) * v);
    }, std::move(onFinish)));
}

void uGUIParts::ChangeSize(glm::vec2 size) {
    RectTrans().SetSize(size);
    Width = size.x;
    Height = size.y;
}

void uGUIParts::ChangeWidth(float width) { ChangeSize({width, RectTrans().Size().y}); }

void uGUIParts::SetParent(engine::GameObject* parent) { GetGameObject().SetParent(parent, false); }

// Activation shows and hides the object itself, whatever a part's Show and Hide switch: a
// deactivated part keeps no texts or routines running, and an activated one is never left hidden.
void uGUIParts::Activate() {
    if (!CanActivate()) return;
    // The object comes first because an overridden Show may enable no more than an image.
    GetGameObject().SetActive(true);
    Show();
    OnActivate();
}

void uGUIParts::Deactivate() {
    // The hook runs while the object is still active.
    OnDeactivate();
    Hide();
    GetGameObject().SetActive(false);
}

void uGUIParts::Show() { GetGameObject().SetActive(true); }
void uGUIParts::Hide() { GetGameObject().SetActive(false); }

}  // namespace Cordane
