/*
 * Polls for a rewarded video while the button is active and switches between a grey waiting look
 * and the ready look. OnActivate starts the watch only if no video is loaded; Watch then owns
 * CanShowReward and the look until a video arrives.
 */
#include "game/economy/cordane_reward_button.h"

#include <cstdint>

#include "engine/core/game_object.h"
#include "game/services/ad_policy.h"
#include "game/services/game_session.h"

namespace {

bool RewardVideoLoaded() {
    flow::IGameSession* game = flow::IGameSession::Running();
    // Without a running session the video counts as not loaded, so the button keeps waiting.
    return game && game->AdPolicy()->IsRewardVideoLoaded();
}

}  // namespace

namespace Cordane {

void RewardButton::OnActivate() {
    AppealButton::OnActivate();
    if (!RewardVideoLoaded()) StartLoading();
}

void RewardButton::StartLoading() {
    // Two watches at once would spin the indicator at double speed.
    StopRoutine(loadingCor);
    loadingCor = StartRoutine(Watch());
}

engine::Routine RewardButton::Watch() {
    if (RewardVideoLoaded()) co_return;
    CanShowReward = false;
    if (auto* indicator = loadingIndicatorIcon.Get()) indicator->GetGameObject().SetActive(true);
    if (auto* movie = movieIcon.Get()) movie->SetActive(false);
    ChangeColor(offColor, offShadowColor);
    for (std::int64_t frame = 0;; ++frame) {
        co_await engine::NextFrame();
        if (auto* indicator = loadingIndicatorIcon.Get()) indicator->SetRotationZ(indicator->RotationZ() + kSpinDegreesPerSecond * Time().deltaTime);
        // The indicator turns every frame, but the video is asked for only on every second one.
        if (frame % 2 == 1 && RewardVideoLoaded()) break;
    }
    ReadyLook();
    // Set after the ready look is back, so the flag never announces a video while the button is
    // still grey.
    CanShowReward = true;
}

void RewardButton::ReadyLook() {
    if (auto* indicator = loadingIndicatorIcon.Get()) indicator->GetGameObject().SetActive(false);
    if (auto* movie = movieIcon.Get()) movie->SetActive(true);
    ChangeColor(onColor, onShadowColor);
}

void RewardButton::OnDeactivate() {
    if (!CanShowReward) ReadyLook();
    AppealButton::OnDeactivate();
    StopRoutine(loadingCor);
}

void RewardButton::HideButton() {
    engine::CanvasGroup* group = CanvasGroup();
    if (!group) group = &GetGameObject().AddComponent<engine::CanvasGroup>();
    // The object stays active: it turns transparent and lets presses through to what lies behind
    // it.
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    Ignore();
}

}  // namespace Cordane
