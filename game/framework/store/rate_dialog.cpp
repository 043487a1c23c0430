/*
 * Builds the rating dialog's object tree, turns pointer events on its stars into a score, and
 * passes the answer to RateManager. Create leaves the dialog hidden; Show activates it with input
 * locked, and a timed routine unlocks it. From then on a press, slide and release on the stars, or
 * the later button, ends in one call to the manager followed by Hide, which destroys the whole
 * tree. The isAvailable_ and isSelecting_ flags decide which events count.
 */
#include "game/framework/store/rate_dialog.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/store/rate_manager.h"
#include "game/kit/routine_extensions.h"
#include "game/screens/dialog_parts.h"
#include "game/screens/dialog_texts.h"
#include "game/screens/ugui_button.h"

namespace VedazEvarav::Store {
namespace {

using namespace ui_style;
constexpr glm::vec2 kCenter{0.5f, 0.5f};
constexpr Color kStarOn{1.0f, 0.80f, 0.16f, 1};
constexpr Color kStarOff{0.36f, 0.32f, 0.52f, 1};
constexpr float kPulse = 0.5f;

}  // namespace

void RateStar::SetOn(bool on, bool animate) {
    engine::Image* picture = image.Get();
    if (picture) picture->SetColor(on ? kStarOn : kStarOff);
    const bool wasOn = isOn_;
    isOn_ = on;
    // Only a star going from off to on pulses, so sliding along stars already lit does not restart
    // their animation.
    if (!on || wasOn || !animate) return;
    StopRoutine(pulse_);
    engine::Handle<engine::RectTransform> rect(GetGameObject().GetComponent<engine::RectTransform>());
    pulse_ = RoutineExtensions::DoOnEveryUpdate(
        *this, kPulse,
        [rect](float t) {
            // The factor 2 is the inverse of kPulse, so u falls from 1 to 0 over the pulse. The
            // scale starts at 1.1, is 1.025 at 0.25 s and ends at 1.0; a change to kPulse needs
            // the factor changed too.
            const float u = 1.0f - 2.0f * std::min(t, kPulse);
            if (rect) rect->SetScale(glm::vec2(1.0f + 0.1f * u * u));
        },
        [rect] {
            if (rect) rect->SetScale(glm::vec2(1.0f));
        });
}

RateDialog& RateDialog::Create(engine::Scene& scene) {
    UiBuilder b(scene);
    engine::GameObject& root = scene.CreateObject(kRootName);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().SetSortOrder(kSortOrder);
    engine::GameObject& background = b.Fill("Background", root);
    auto& shade = background.AddComponent<engine::Image>();
    shade.SetColor(kShade);
    shade.SetRaycastTarget(true);
    engine::GameObject& dialog = b.Element("Dialog", background, kCenter, {0, 60}, {940, 760});
    b.Panel(dialog, kPanel).SetRaycastTarget(true);
    engine::GameObject& title = b.Element("Title", dialog, {0.5f, 1.0f}, {0, -110}, {860, 120});
    auto& titleText = dialog_parts::Label(b, title, "", 60, kYellow);
    engine::GameObject& body = b.Element("Body", dialog, {0.5f, 1.0f}, {0, -210}, {860, 80});
    dialog_parts::Label(b, body, dialog_texts::Get("RateBody"), 42, kPaper, engine::TextAnchor::MiddleCenter, false);
    engine::GameObject& stars = b.Element("Stars", dialog, kCenter, {0, -20}, {850, 170});
    auto& self = root.AddComponent<RateDialog>();
    for (int i = 0; i < MaxRateScore; ++i) {
        // Offsets run from -330 to 330, so with a 150 wide star the row spans 810 of the 850 wide
        // parent.
        engine::GameObject& o = b.Element("Star" + std::to_string(i), stars, {0.5f, 0.5f}, {(i - 2) * 165.0f, 0}, {150, 150});
        auto& picture = o.AddComponent<engine::Image>();
        picture.SetSprite(Sprites::Get().star);
        picture.SetRaycastTarget(true);
        auto& star = o.AddComponent<RateStar>();
        star.index = i;
        star.image = &picture;
        // The callbacks hold a handle and test it, so an event raised after the dialog is
        // destroyed does nothing.
        engine::Handle<RateDialog> handle(&self);
        star.onPointerDown.Add([handle](int index) {
            if (handle) handle->OnStarDown(index);
        });
        star.onPointerEnter.Add([handle](int index) {
            if (handle) handle->OnStarEnter(index);
        });
        star.onPointerUp.Add([handle](int index) {
            if (handle) handle->OnStarUp(index);
        });
        self.stars_[static_cast<std::size_t>(i)] = &star;
    }
    ButtonParts later = dialog_parts::Button(b, "Later Button", dialog, {0.5f, 0.0f}, {0, 130}, {560, 120}, kMuted, dialog_texts::Get("RateLater"), 44);
    engine::Handle<RateDialog> handle(&self);
    self.later_ = later.button;
    later.button->AddListener([handle] {
        if (handle) handle->PostponeToRate();
    });
    self.title_ = &titleText;
    // Must follow the loop: SetScore reaches the stars through stars_, and this call gives them
    // their unlit colour.
    self.SetScore(0, false);
    root.SetActive(false);
    return self;
}

void RateDialog::Show(const std::string& title) {
    GetGameObject().SetActive(true);
    if (auto* t = title_.Get()) t->SetText(title);
    isAvailable_ = false;
    isSelecting_ = false;
    // The button shows its lock too, so a press during it is not taken for an answer.
    if (auto* later = later_.Get()) later->SetInteractable(false);
    // Without this, an unlock left from an earlier Show would cut the new lock short: shown at 0 s
    // and again at 0.4 s, input would open at 0.5 s instead of 0.9 s.
    StopRoutine(unlock_);
    engine::Handle<RateDialog> self(this);
    unlock_ = RoutineExtensions::DoAfterSeconds(*this, waitTapDuration, [self] {
        if (!self) return;
        self->isAvailable_ = true;
        if (auto* later = self->later_.Get()) later->SetInteractable(true);
    });
}

void RateDialog::Hide() {
    // Cleared first, so an answer that arrives before the object is gone is refused.
    isAvailable_ = false;
    GetScene().Destroy(GetGameObject());
}

void RateDialog::PostponeToRate() {
    if (!isAvailable_) return;
    RateManager::Instance().Postpone();
    Hide();
}

void RateDialog::OnStarDown(int index) {
    if (!isAvailable_) return;
    isSelecting_ = true;
    // Indices start at 0 and scores at 1: pressing index 2 gives 3 and lights indices 0 to 2.
    SetScore(index + 1, true);
}

void RateDialog::OnStarEnter(int index) {
    // Entering a star counts only during a press that began on a star. Sliding back lowers the
    // score, so going from index 3 to index 1 turns 4 into 2.
    if (isSelecting_) SetScore(index + 1, true);
}

void RateDialog::OnStarUp(int) {
    // Only a press that was counted rates: one begun while input was locked gives nothing.
    const bool counted = isSelecting_;
    // Cleared on each release, accepted or not; otherwise later movement over the stars would keep
    // changing the score.
    isSelecting_ = false;
    if (!isAvailable_ || !counted || rateScore_ < 1) return;
    RateManager::Instance().Rate(rateScore_);
    Hide();
}

void RateDialog::SetScore(int score, bool animate) {
    // The clamp keeps the score within 0 to 5; 0 turns all the stars off.
    rateScore_ = std::clamp(score, MinRateScore, MaxRateScore);
    for (int i = 0; i < MaxRateScore; ++i) {
        if (RateStar* star = stars_[static_cast<std::size_t>(i)].Get()) star->SetOn(i + 1 <= rateScore_, animate);
    }
}

}  // namespace VedazEvarav::Store
