/*
 * Keeps the stage-clear points and plays their animation. The stored number is the truth, and the
 * bar and label are drawn from it. AddPoint saves the new total first and then starts
 * AddAnimation, which stops after the fill unless the total is 100. A full gauge goes on through
 * pulse, shake and flight to the reset and the event. Refresh puts the resting look back, with
 * label and frame hidden.
 */
#include "game/economy/stage_clear_point_gauge.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "game/feedback/my_vibration_manager.h"
#include "game/kit/easing.h"
#include "game/kit/vell_utilities.h"
#include "game/persistence/stored_keys.h"

namespace {

}  // namespace

// Creates the parameter on first use, so CurrentPoint works even before Start. A value of 130 is
// written back as 100 and -5 as 0; a value in range causes no write.
RegisterIntParameter& StageClearPointGauge::Stored() {
    if (!stageClearPoint) {
        stageClearPoint = std::make_unique<RegisterIntParameter>(stored_keys::kStageClearPoint);
        // An edited save outside the gauge's range reads as the nearest end.
        const int v = stageClearPoint->GetValue();
        if (v < 0 || v > kMaxPoint) stageClearPoint->SetValue(std::clamp(v, 0, kMaxPoint));
    }
    return *stageClearPoint;
}

int StageClearPointGauge::CurrentPoint() { return Stored().GetValue(); }

void StageClearPointGauge::Start() { SetFill(CurrentPoint() / 100.0f); }

void StageClearPointGauge::SetFill(float amount) {
    if (auto* bar = gaugeImage.Get()) {
        if (auto* image = bar->GetGameObject().GetComponent<engine::Image>()) image->SetFillAmount(amount);
    }
}

void StageClearPointGauge::Refresh() {
    if (auto* label = text.Get()) {
        label->SetAlpha(0.0f);
        label->SetText(Label(CurrentPoint()));
    }
    if (auto* frame = gaugeImageFull.Get()) frame->GetGameObject().SetActive(false);
    SetFill(CurrentPoint() / 100.0f);
}

void StageClearPointGauge::HideText() {
    if (auto* label = text.Get()) label->SetAlpha(0.0f);
}

engine::RoutineHandle StageClearPointGauge::AddPoint(int value) {
    const int old = CurrentPoint();
    // Negative values add nothing and the surplus over 100 is dropped: 85 plus 30 gives 100, not
    // 115.
    const int now = std::clamp(old + std::max(0, value), 0, kMaxPoint);
    // Saved before the animation, so points aren't lost if it is cut short. If that happens at
    // 100, the stored 100 remains, and the next AddPoint, even of 0, plays the celebration again.
    Stored().SetValue(now);
    return StartRoutine(AddAnimation(old, now));
}

engine::Routine StageClearPointGauge::AddAnimation(int start, int end) {
    SetFill(start / 100.0f);
    engine::Handle<QuillonUtilities::UGUIImage> frame = gaugeImageFull;
    if (auto* f = frame.Get()) {
        f->GetRectTransform().SetScale({0, 0});
        f->GetGameObject().SetActive(true);
    }
    engine::Routine pop = QuillonUtilities::VellUtilities::FloatLerp(kPopTime, [frame](float t) {
                              const float s = QuillonUtilities::Easing::OutBack(t);
                              if (auto* f = frame.Get()) f->GetRectTransform().SetScale({s, s});
                          }).Run();
    co_await std::move(pop);
    if (auto* label = text.Get()) label->SetAlpha(1.0f);
    engine::Handle<StageClearPointGauge> self(this);
    engine::Routine fill = QuillonUtilities::VellUtilities::FloatLerp(kFillTime, [self, start, end](float t) {
                               StageClearPointGauge* g = self.Get();
                               if (!g) return;
                               // The bar follows t squared while the label counts evenly, so they
                               // differ on the way and meet at the end. From 40 to 60 at t = 0.5,
                               // the bar stands at 0.45 and the label reads 50%.
                               g->SetFill((start + (end - start) * t * t) / 100.0f);
                               if (auto* label = g->text.Get()) label->SetText(Label(start + static_cast<int>((end - start) * t)));
                           }).Run();
    co_await std::move(fill);
    if (end != kMaxPoint) co_return;

    engine::Routine pulse = QuillonUtilities::VellUtilities::FloatLerp(0.2f, [frame](float t) {
                                // A triangle wave from 0 to 1 and back, so the scale goes 1, 1.2,
                                // 1; at t = 0.25 it is 1.1.
                                const float y = t < 0.5f ? 2.0f * t : 2.0f - 2.0f * t;
                                if (auto* f = frame.Get()) f->GetRectTransform().SetScale(glm::vec2(1.0f + 0.2f * y));
                            }).Run();
    co_await std::move(pulse);
    if (particle) particle();
    co_await engine::Seconds(0.25);
    QuillonUtilities::MyVibrationManager::Instance().Vibrate(VibrationType::NotificationSuccess);
    // The resting position is kept for the whole celebration, since both the shake and the flight
    // move the frame away from it.
    glm::vec2 rest(0.0f);
    if (auto* f = frame.Get()) rest = f->GetRectTransform().AnchoredPosition();
    // A shake of 5 units for 1 s.
    engine::RandomSource& random = GetScene().Random();
    for (float t = 0.0f; t < 1.0f;) {
        co_await engine::NextFrame();
        t += Time().deltaTime;
        // Each offset is taken from the resting position and not from the last one, so the frame
        // can't drift.
        if (auto* f = frame.Get()) f->GetRectTransform().SetAnchoredPosition(rest + glm::vec2(random.Range(-5.0f, 5.0f), random.Range(-5.0f, 5.0f)));
    }
    if (auto* f = frame.Get()) f->GetRectTransform().SetAnchoredPosition(rest);
    engine::Routine fly = QuillonUtilities::VellUtilities::FloatLerp(0.25f, [frame, rest](float t) {
                              // Moves from the resting height to kFlyAwayHeight itself, not by
                              // that distance: from y = 100 it passes 1100 halfway and ends at
                              // 2100.
                              if (auto* f = frame.Get()) f->GetRectTransform().SetAnchoredPosition({rest.x, rest.y + (kFlyAwayHeight - rest.y) * t});
                          }).Run();
    co_await std::move(fly);
    co_await engine::Seconds(0.25);
    // Hidden before it is moved back, so the frame isn't seen returning and the next pop starts in
    // the right place.
    if (auto* f = frame.Get()) {
        f->GetGameObject().SetActive(false);
        f->GetRectTransform().SetAnchoredPosition(rest);
    }
    // Reset before the event, so a listener that reads CurrentPoint gets 0.
    Stored().SetValue(0);
    OnFullPointEvent.Raise();
}
