/*
 * Ties two kinds of button to whether a rewarded video is loaded, asking the running game's ad
 * policy afresh each time; with no game or no policy the answer is no. Refresh settles the state
 * at once or starts a watch that does so later, SetRewardInteractable switches pictures, press and
 * pulse together, and OnPress shows the video and passes its outcome on as an event. Callbacks
 * hold a handle, as they may arrive after the button is gone.
 */
#include "game/economy/reward_button.h"

#include "engine/core/game_object.h"
#include "game/feedback/my_animation_curves.h"
#include "game/kit/component_extentsions.h"
#include "game/kit/vell_utilities.h"
#include "game/services/ad_policy.h"
#include "game/services/game_session.h"

namespace {

flow::IAdPolicy* AdPolicy() {
    flow::IGameSession* game = flow::IGameSession::Running();
    return game ? game->AdPolicy() : nullptr;
}

bool VideoLoaded() {
    flow::IAdPolicy* ads = AdPolicy();
    return ads && ads->IsRewardVideoLoaded();
}

}  // namespace

namespace QuillonUtilities {

void RewardButton::Awake() {
    UGUIButton::Awake();
    if (const engine::AnimationCurve* curve = MyAnimationCurves::Instance().GetAnimationCurve(MyAnimationCurveType::Notification)) {
        scaleCurve = *curve;
    } else {
        // Flat at 0: without the shared curve the scale stays at 1 + 0.2 * 0 = 1, so the pulse
        // runs but does not show.
        scaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 0);
    }
    engine::Handle<RewardButton> self(this);
    AddListener([self] {
        if (RewardButton* b = self.Get()) b->OnPress();
    });
}

void RewardButton::Refresh() {
    StopRoutine(loadedWatch);
    if (VideoLoaded()) {
        SetRewardInteractable(true);
        return;
    }
    SetRewardInteractable(false);
    engine::Handle<RewardButton> self(this);
    loadedWatch = ComponentExtentsions::WaitUntil(*this, [] { return VideoLoaded(); }, [self] {
        if (RewardButton* b = self.Get()) b->SetRewardInteractable(true);
    });
}

void RewardButton::SetRewardInteractable(bool value) {
    if (engine::GameObject* o = loadingImage.Get()) o->SetActive(!value);
    if (engine::GameObject* o = movieImage.Get()) o->SetActive(value);
    SetInteractable(value);
    StopRoutine(notificationCoroutine);
    if (value) {
        notificationCoroutine = StartRoutine(Pulse());
    } else {
        GetRectTransform().SetScale({1, 1});
    }
}

engine::Routine RewardButton::Pulse() {
    for (;;) {
        for (float t = 0.0f; t < kPulseTime;) {
            // A curve value of 1 gives a scale of 1.2; at t = 0.5 s the curve is read at 0.25.
            const float s = 1.0f + 0.2f * scaleCurve.Evaluate(t / kPulseTime);
            GetRectTransform().SetScale({s, s});
            co_await engine::NextFrame();
            t += Time().deltaTime;
        }
        GetRectTransform().SetScale({1, 1});
        co_await engine::Seconds(kPulsePause);
    }
}

void RewardButton::OnPress() {
    if (isShowRewardVideo) return;
    flow::IAdPolicy* ads = AdPolicy();
    if (!ads) return;
    // Set before the call, so that a second press cannot ask for another video, and cleared before
    // either event is raised, so that a listener already sees the button as free.
    isShowRewardVideo = true;
    engine::Handle<RewardButton> self(this);
    ads->ShowRewardVideo(
        key,
        [self] {
            if (RewardButton* b = self.Get()) {
                b->isShowRewardVideo = false;
                b->OnSuccess.Raise();
            }
        },
        [self] {
            if (RewardButton* b = self.Get()) {
                b->isShowRewardVideo = false;
                b->OnFailed.Raise();
            }
        });
}

}  // namespace QuillonUtilities

void RewardButtonInteractableController::Awake() { rewardButton = GetGameObject().GetComponent<QuillonUtilities::UGUIButton>(); }

void RewardButtonInteractableController::Update() {
    if (auto* button = rewardButton.Get()) {
        const bool loaded = VideoLoaded();
        // Written only on a change, since this runs every frame.
        if (button->Interactable() != loaded) button->SetInteractable(loaded);
    }
}
