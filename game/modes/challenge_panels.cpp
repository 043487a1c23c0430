/*
 * Runs the dialogs around a challenge: the offer before it, the choice when time runs out and the
 * reward after completion. The base class turns the two buttons into OnOk and OnNo, and each panel
 * supplies its own reactions. Panels read the current challenge from the manager when activated,
 * so it must be set by then. Leaving an ended run closes the panel first and then passes
 * BackToNormalGame as an event to an interstitial, so the stage changes only when that event is
 * raised.
 */
#include "game/modes/challenge_panels.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/economy/my_user_data_manager.h"
#include "game/flow/my_game_manager.h"
#include "game/modes/challenge_manager.h"
#include "game/modes/challenge_timer.h"
#include "game/persistence/invariant_text.h"
#include "game/screens/language_translater.h"

namespace {

using WordId = LanguageTranslater::WordId;

ChallengeManager* Challenges() { return ChallengeManager::HasInstance() ? ChallengeManager::Instance() : nullptr; }
FlowServices* Services() { return MyGameManager::HasInstance() ? &MyGameManager::Instance()->Services() : nullptr; }

void ShowPart(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

std::string PanelWord(WordId id) {
    LanguageTranslater* t = LanguageTranslater::Instance();
    return t ? t->GetText(id) : std::string();
}

void SetPanelText(const engine::Handle<QuillonUtilities::AbstractUGUIText>& handle, const std::string& text) {
    QuillonUtilities::AbstractUGUIText* label = handle.Get();
    if (!label) return;
    if (LanguageTranslater* t = LanguageTranslater::Instance()) {
        if (auto font = t->GetFont()) label->SetFont(font);
    }
    label->SetText(text);
}

// The reward of the current challenge: "0" once it was completed, as it is paid only once.
std::string RewardText(ChallengeManager& manager) {
    ChallengeData* data = manager.CurrentData.get();
    if (!data) return "0";
    return data->IsCompleted() ? "0" : std::to_string(data->RewardCoinNum());
}

}  // namespace

// --- base ------------------------------------------------------------------------------------

void BaseChallengeScenePanel::Wire() {
    if (wired_) return;
    // Set even if a button is missing, so the button handles must be filled in before the first
    // call; later calls connect nothing.
    wired_ = true;
    engine::Handle<BaseChallengeScenePanel> self(this);
    if (auto* ok = okButton.Get()) ok->AddListener([self] {
        if (self) self->OnOk();
    });
    if (auto* no = noButton.Get()) no->AddListener([self] {
        if (self) self->OnNo();
    });
}

void BaseChallengeScenePanel::Activate() {
    shown_ = true;
    Panel::Activate();
}

void BaseChallengeScenePanel::Deactivate() {
    shown_ = false;
    Panel::Deactivate();
}

// --- start -----------------------------------------------------------------------------------

void SuggestStartChallengePanel::Activate() {
    BaseChallengeScenePanel::Activate();
    ChallengeManager* manager = Challenges();
    if (!manager) return;
    const ChallengeData* data = manager->CurrentData.get();
    if (auto* t = targetTime.Get()) t->SetText(data ? invariant_text::FromFloat(data->TargetClearTime()) : "0");
    if (auto* r = rewardValue.Get()) r->SetText(RewardText(*manager));
    // Exactly one of the two hints is shown, matching the advert that StartChallengeMode will
    // choose from the same flag.
    ShowPart(rewardAdMessage, manager->ShouldShowRewardVideo);
    ShowPart(interstitialAd, !manager->ShouldShowRewardVideo);
}

void SuggestStartChallengePanel::OnOk() {
    // The panel does not come back if the video is not watched: normal play simply goes on, with
    // CurrentData still set.
    Deactivate();
    if (ChallengeManager* manager = Challenges()) manager->StartChallengeMode();
}

void SuggestStartChallengePanel::OnNo() { Deactivate(); }

// --- failed ----------------------------------------------------------------------------------

void FailedChallengePanel::Activate() {
    BaseChallengeScenePanel::Activate();
    ChallengeManager* manager = Challenges();
    if (!manager) return;
    // Kept in the panel so that OnOk grants the same number of seconds as the texts promise.
    // Without a challenge it is 0.
    extraTime = manager->CurrentData ? manager->CurrentData->ExtraTime() : 0.0f;
    if (auto* r = rewardValue.Get()) r->SetText(RewardText(*manager));
    SetPanelText(addTime, PanelWord(WordId::Add) + invariant_text::FromFloat(extraTime) + PanelWord(WordId::AddSec));
    if (auto* label = okLabel.Get()) label->SetText("+" + invariant_text::FromFloat(extraTime));
}

void FailedChallengePanel::OnOk() {
    Deactivate();
    FlowServices* services = Services();
    if (!services) return;
    // Copied into the callback, which then needs nothing from this panel after it has closed.
    const float seconds = extraTime;
    services->adPolicy->ShowRewardVideo(
        "AddTime",
        [seconds] {
            ChallengeManager* manager = Challenges();
            if (!manager) return;
            // FailedChallengeMode switched the mode off but kept the challenge and its stage
            // index, so switching it on again continues the run on the same stage.
            manager->IsChallengeMode = true;
            if (ChallengeTimer* timer = ChallengeTimer::HasInstance() ? ChallengeTimer::Instance() : nullptr) timer->AddExtraTime(seconds);
        },
        [] {
            // A video not watched is a "No": the ended run's stage must not stay in normal play.
            FlowServices* s = Services();
            if (!s) return;
            auto back = std::make_shared<QuillonUtilities::GameEvent<>>();
            back->Add([] {
                if (ChallengeManager* manager = Challenges()) manager->BackToNormalGame();
            });
            s->adPolicy->ShowGameOverInterstitial(back);
        });
}

void FailedChallengePanel::OnNo() {
    Deactivate();
    FlowServices* services = Services();
    auto back = std::make_shared<QuillonUtilities::GameEvent<>>();
    back->Add([] {
        if (ChallengeManager* manager = Challenges()) manager->BackToNormalGame();
    });
    if (services) {
        services->adPolicy->ShowGameOverInterstitial(back);
    } else {
        // With no services there is no advert to wait for, so the event is raised here; otherwise
        // "No" would leave the player on the ended stage.
        back->Raise();
    }
}

// --- completed -------------------------------------------------------------------------------

void CompletedChallengePanel::Activate() {
    BaseChallengeScenePanel::Activate();
    if (ChallengeManager* manager = Challenges()) {
        if (auto* r = rewardValue.Get()) r->SetText(RewardText(*manager));
    }
    // Undoes the hiding done by an earlier OnOk; without this the panel would have no OK button
    // the next time it opens.
    if (auto* ok = okButton.Get()) ok->GetGameObject().SetActive(true);
}

void CompletedChallengePanel::OnOk() {
    // Hidden at once: the reward is paid for one press only.
    if (auto* ok = okButton.Get()) ok->GetGameObject().SetActive(false);
    ChallengeManager* manager = Challenges();
    ChallengeData* data = manager ? manager->CurrentData.get() : nullptr;
    // A challenge completed before pays nothing, in line with the "0" shown by RewardText, and
    // goes straight back.
    if (!data || data->IsCompleted()) return CloseAndGoBack();
    // Recorded before the coins are given, so a repeated run cannot be paid again even if the coin
    // callback has not come yet. It is also recorded when there is no coin manager.
    data->SetIsCompleted(true);
    MyUserDataManager* coins = MyUserDataManager::HasInstance() ? MyUserDataManager::Instance() : nullptr;
    if (!coins) return CloseAndGoBack();
    engine::Handle<CompletedChallengePanel> self(this);
    // The panel stays open until the coin manager calls back, and only then does the way back to
    // normal play begin. The handle covers a panel destroyed in the meantime.
    coins->PresentCoin(data->RewardCoinNum(), [self] {
        if (self) self->CloseAndGoBack();
    });
}

void CompletedChallengePanel::CloseAndGoBack() {
    Deactivate();
    auto back = std::make_shared<QuillonUtilities::GameEvent<>>();
    back->Add([] {
        if (ChallengeManager* manager = Challenges()) manager->BackToNormalGame();
    });
    if (FlowServices* services = Services()) {
        // This uses the challenge-mode interstitial, the same call that can precede a start,
        // whereas the failed panel uses the game-over one.
        services->adPolicy->ShowChallengeModeInterstitial(back);
    } else {
        back->Raise();
    }
}
