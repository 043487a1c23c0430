/*
 * Finds or makes the tutorial panel and runs its looping hand animation. Both ShowDragTutorial
 * forms activate the panel and start DragLoop, a routine that turns the clock into seconds within
 * a cycle and hands them to Pose, which sets the hand's picture, place and opacity from that time
 * alone. World positions pass through ToCanvasPoint first. The panel and the two objects are held
 * by weak handles and tested again after every wait. The scene facade at the end forwards each
 * call to whatever panel Instance returns.
 */
#include "game/screens/panels/tutorial_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace QuillonUtilities {
namespace {

// Fast at first, then slowing: t = 0.5 gives 0.75.
float EaseOutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
// Progress through one phase, held at 0 before it and at 1 after it: with start 0.6 and length 1,
// t = 0.85 gives 0.25.
float Phase(float t, float start, float length) { return std::clamp((t - start) / length, 0.0f, 1.0f); }

}  // namespace

// The result is kept in a weak handle, so the search runs again only when no live panel is
// registered.
TutorialPanel* TutorialPanel::Instance() {
    if (TutorialPanel* current = instance_.Get()) return current;
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) {
        engine::Log::Warning(std::string(kTypeName) + " not found: there is no active scene");
        return nullptr;
    }
    for (engine::GameObject* object : scene->FindObjectsWithTag(findTag)) {
        if (auto* panel = object->GetComponent<TutorialPanel>()) return (instance_ = panel).Get();
    }
    if (scene->Templates().Has(kTypeName)) {
        engine::GameObject* made = scene->Instantiate(kTypeName);
        if (auto* panel = made ? made->GetComponentInChildren<TutorialPanel>(true) : nullptr) return (instance_ = panel).Get();
        engine::Log::Warning("the template \"" + std::string(kTypeName) + "\" has no " + std::string(kTypeName) + " component");
        // An object without the component is of no use, and each further call would leave another
        // one in the scene.
        if (made) scene->DestroyImmediate(*made);
        return nullptr;
    }
    engine::Log::Warning(std::string(kTypeName) + " not found: its template is missing from the singleton templates, or its object is not tagged \"" +
                         std::string(findTag) + "\"");
    return nullptr;
}

void TutorialPanel::Awake() {
    Panel::Awake();
    // The first panel to wake keeps the slot; a later one does not replace it.
    if (!instance_) instance_ = this;
    if (!mainCamera) mainCamera = engine::Camera::Main(GetScene());
    HideHand();
}

void TutorialPanel::OnDestroy() {
    // Only the registered panel empties the slot, so destroying a second panel leaves the first
    // reachable.
    if (instance_.Get() == this) instance_.Reset();
}

// Scales the viewport fraction by the canvas size: (0.25, 0.5) on a 1080 by 1920 canvas gives
// (270, 960). Without a camera, a hand or a canvas the result is the origin.
glm::vec3 TutorialPanel::ToCanvasPoint(glm::vec3 world) {
    if (!mainCamera) mainCamera = engine::Camera::Main(GetScene());
    HandImage* hand = handImage.Get();
    engine::RectTransform* rect = hand ? hand->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!mainCamera || !canvas) return glm::vec3(0.0f);
    const glm::vec3 viewport = mainCamera->WorldToViewportPoint(world);
    const glm::vec2 size = canvas->Size();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

void TutorialPanel::ShowDragTutorial(engine::GameObject& first, engine::GameObject& end) {
    Activate();
    StartLoop(&first, &end, glm::vec3(0.0f), glm::vec3(0.0f));
}

void TutorialPanel::ShowDragTutorial(glm::vec3 firstPos, glm::vec3 endPos) {
    Activate();
    // The points are converted here once, so a camera that moves later does not shift the path.
    StartLoop(nullptr, nullptr, ToCanvasPoint(firstPos), ToCanvasPoint(endPos));
}

void TutorialPanel::StartLoop(engine::GameObject* first, engine::GameObject* end, glm::vec3 from, glm::vec3 to) {
    // Activate has stopped the previous loop: a new one starts at the beginning of a cycle.
    HideHand();
    // A non-null first object selects follow mode; the zero points passed with it are replaced
    // before the first pose.
    StartRoutine(DragLoop(engine::Handle<TutorialPanel>(this), first, end, from, to, first != nullptr));
}

void TutorialPanel::StopTutorial() {
    StopAllRoutines();
    // Stopping the routines leaves the hand as last posed, so it has to be hidden separately.
    HideHand();
}

void TutorialPanel::HideHand() {
    if (HandImage* hand = handImage.Get()) hand->GetGameObject().SetActive(false);
}

void TutorialPanel::Pose(float t, glm::vec3 from, glm::vec3 to) {
    HandImage* hand = handImage.Get();
    if (!hand) return;
    // The constants add up to a press at 0.4 s, movement from 0.6 s, fading from 1.6 s and a
    // hidden hand from 1.9 s.
    constexpr float kPressAt = kFadeTime + kPressDelay;
    constexpr float kMoveAt = kPressAt + kPressTime;
    constexpr float kFadeOutAt = kMoveAt + kMoveTime;
    constexpr float kHiddenAt = kFadeOutAt + kFadeTime;
    engine::GameObject& object = hand->GetGameObject();
    if (t >= kHiddenAt) {
        object.SetActive(false);
        return;
    }
    // The end of the last cycle, or HideHand, has switched the hand off.
    object.SetActive(true);
    hand->SetType(t < kPressAt ? HandImageType::Default : HandImageType::Dragging);
    // Phase holds the hand at the first point until 0.6 s and at the second after 1.6 s; at t =
    // 1.1 it is halfway.
    const glm::vec3 at = from + (to - from) * Phase(t, kMoveAt, kMoveTime);
    if (auto* rect = object.GetComponent<engine::RectTransform>()) rect->SetCanvasPosition({at.x, at.y});
    // Both fades use the same curve: 0.15 s into the cycle alpha is 0.75, and at 1.75 s, halfway
    // through the fade-out, it is 0.25.
    const float alpha = t < kFadeOutAt ? EaseOutQuad(Phase(t, 0.0f, kFadeTime)) : 1.0f - EaseOutQuad(Phase(t, kFadeOutAt, kFadeTime));
    if (engine::Image* image = hand->Image()) {
        engine::Color color = image->GetColor();
        color.a = alpha;
        image->SetColor(color);
    }
}

// Static, with the panel passed as a weak handle, so the loop can notice that the panel has gone
// instead of using a dead one.
engine::Routine TutorialPanel::DragLoop(engine::Handle<TutorialPanel> self, engine::Handle<engine::GameObject> first, engine::Handle<engine::GameObject> end,
                                        glm::vec3 from, glm::vec3 to, bool follow) {
    const engine::FrameTime& clock = co_await engine::CurrentTime{};
    for (;;) {
        if (!self) co_return;
        // Both objects die with their stage: once either is gone there is nothing to point at.
        if (follow && (!first || !end)) {
            self->HideHand();
            co_return;
        }
        if (follow) {
            from = self->ToCanvasPoint(first->GetTransform().Position());
            to = self->ToCanvasPoint(end->GetTransform().Position());
        }
        // The start is kept in double and subtracted before narrowing to float, so a long session
        // does not make the motion coarse.
        const double start = clock.time;
        // Each cycle begins at t = 0, so the body runs and waits at least one frame; the outer
        // loop cannot spin without yielding.
        for (float t = 0.0f; t < kCycleTime; t = static_cast<float>(clock.time - start)) {
            // The panel or either object may have been destroyed during the wait for the frame.
            if (!self) co_return;
            if (follow && (!first || !end)) {
                self->HideHand();
                co_return;
            }
            self->Pose(t, from, to);
            co_await engine::NextFrame();
        }
    }
}

}  // namespace QuillonUtilities

// The panel is looked up on every call and never stored here, so a replaced panel is picked up.
void TutorialPanelForScene::ShowDragTutorial(engine::GameObject& first, engine::GameObject& end) {
    if (auto* panel = QuillonUtilities::TutorialPanel::Instance()) panel->ShowDragTutorial(first, end);
}

void TutorialPanelForScene::ShowDragTutorial(glm::vec3 firstPos, glm::vec3 endPos) {
    if (auto* panel = QuillonUtilities::TutorialPanel::Instance()) panel->ShowDragTutorial(firstPos, endPos);
}

void TutorialPanelForScene::StopTutorial() {
    if (auto* panel = QuillonUtilities::TutorialPanel::Instance()) panel->StopTutorial();
}

void TutorialPanelForScene::Deactivate() {
    if (auto* panel = QuillonUtilities::TutorialPanel::Instance()) panel->Deactivate();
}
