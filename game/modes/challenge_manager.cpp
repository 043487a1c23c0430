/*
 * Holds the state of a challenge run and passes it between the adverts, the panels, the timer and
 * the game flow. CurrentData has to be set first, by an offer or a menu card; StartChallengeMode
 * then goes through an advert and StartStep makes the actual switch. IsChallengeMode says that the
 * run counts, while holdsStage_ outlasts a failure or completion until BackToNormalGame, so the
 * ended stage is still known as a challenge stage. The adapter at the end forwards the flow's
 * calls to the registered manager and gives neutral answers without one.
 */
#include "game/modes/challenge_manager.h"

#include "engine/core/log.h"
#include "game/flow/my_game_manager.h"
#include "game/modes/challenge_menu.h"
#include "game/modes/challenge_panels.h"
#include "game/modes/challenge_timer.h"

namespace {

ChallengeManager* Registered() { return ChallengeManager::HasInstance() ? ChallengeManager::Instance() : nullptr; }
MyGameManager* Game() { return MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr; }
ChallengeTimer* Timer() { return ChallengeTimer::HasInstance() ? ChallengeTimer::Instance() : nullptr; }

}  // namespace

void ChallengeManager::InitChallenges() {
    for (const auto& data : ChallengeDataList) {
        if (data) data->Init();
    }
}

void ChallengeManager::Init(std::shared_ptr<ChallengeData> data) {
    CurrentData = std::move(data);
    if (ChallengeMenu* m = menu.Get()) m->Close();
    if (SuggestStartChallengePanel* panel = startPanel.Get()) panel->Activate();
}

void ChallengeManager::StartChallengeMode() {
    if (!CurrentData) {
        engine::Log::Warning("no challenge to start");
        return;
    }
    MyGameManager* game = Game();
    if (!game) return;
    flow::IAdPolicy& ads = *game->Services().adPolicy;
    // The advert's callbacks run later, so they hold a handle and test it instead of relying on
    // this manager still being there.
    engine::Handle<ChallengeManager> self(this);
    // Nothing changes until the video was watched: a run begun without its timer would build
    // untimed challenge stages.
    if (ShouldShowRewardVideo) {
        engine::Log::Info("start reward ad");
        ads.ShowRewardVideo(
            "ChallengeStart",
            [self] {
                if (self) self->StartStep();
            },
            [] {});
        return;
    }
    auto then = std::make_shared<QuillonUtilities::GameEvent<>>();
    then->Add([self] {
        if (self) self->StartStep();
    });
    ads.ShowChallengeModeInterstitial(then);
}

void ChallengeManager::StartStep() {
    MyGameManager* game = Game();
    if (!game || !CurrentData) return;
    // The menu closes only here, so a start whose video was not watched leaves it open.
    if (ChallengeMenu* m = menu.Get()) m->Close();
    CurrentStageIndex = 0;
    IsChallengeMode = true;
    holdsStage_ = true;
    // The mode and stage index must be set before this call, or the level would be built as a
    // normal stage. Passing the current level keeps the counter where it is.
    game->ChangeLevel(game->CurrentLevel());
    if (ChallengeTimer* timer = Timer()) timer->OnStart();
    // Stored before the event is sent, because the failed and clear events later report the same
    // ID.
    CurrentChallengeID = CurrentData->ID();
    game->Services().analytics->SendOnStartChallengeEvent(CurrentChallengeID);
}

void ChallengeManager::StartForTool(std::shared_ptr<ChallengeData> data, int index) {
    CurrentData = std::move(data);
    CurrentStageIndex = index;
    // Null data leaves the mode off with ID 0. The index is not checked here; GetCurrentStageData
    // gives null for one outside the list.
    IsChallengeMode = CurrentData != nullptr;
    holdsStage_ = IsChallengeMode;
    CurrentChallengeID = CurrentData ? CurrentData->ID() : 0;
}

void ChallengeManager::FailedChallengeMode() {
    if (MyGameManager* game = Game()) game->Services().analytics->SendOnFailedChallengeEvent(CurrentChallengeID);
    if (FailedChallengePanel* panel = failedPanel.Get()) panel->Activate();
    // CurrentData, the stage index and holdsStage_ are kept, so the failed panel can resume this
    // run by switching the mode on again.
    IsChallengeMode = false;
}

// Completion is not recorded here. The completed panel does that when its reward is taken, which
// lets it still show the unpaid amount when it opens.
void ChallengeManager::CompleteChallengeMode() {
    if (MyGameManager* game = Game()) game->Services().analytics->SendOnClearChallengeEvent(CurrentChallengeID);
    IsChallengeMode = false;
    if (CompletedChallengePanel* panel = completedPanel.Get()) panel->Activate();
    if (ChallengeTimer* timer = Timer()) timer->OnClear();
}

void ChallengeManager::BackToNormalGame() {
    IsChallengeMode = false;
    holdsStage_ = false;
    if (MyGameManager* game = Game()) game->ChangeLevel(game->CurrentLevel());
}

std::shared_ptr<ChallengeData> ChallengeManager::GetCurrentUnlockChallenge(int level) const {
    for (const auto& data : ChallengeDataList) {
        // Equality makes this a one-time offer: UnlockLevel 8 matches only level 9, the first
        // level at which IsUnlocked holds. If several challenges share an UnlockLevel, the first
        // in the list is offered.
        if (data && data->UnlockLevel() + 1 == level) return data;
    }
    return nullptr;
}

bool ChallengeManager::HasNotPlayChallenge(int level) const {
    for (const auto& data : ChallengeDataList) {
        if (data && data->IsUnlocked(level) && !data->IsCompleted()) return true;
    }
    return false;
}

std::shared_ptr<const StageData> ChallengeManager::GetCurrentStageData() const {
    return CurrentData ? CurrentData->Stage(CurrentStageIndex) : nullptr;
}

// --- the flow's slot -------------------------------------------------------------------------

bool ChallengeModeForScene::IsChallengeMode() const {
    const ChallengeManager* m = Registered();
    return m && m->IsChallengeMode;
}

bool ChallengeModeForScene::IsChallengeStage() const {
    const ChallengeManager* m = Registered();
    return m && (m->IsChallengeMode || m->HoldsStage());
}

int ChallengeModeForScene::CurrentStageIndex() const {
    const ChallengeManager* m = Registered();
    return m ? m->CurrentStageIndex : 0;
}

void ChallengeModeForScene::SetCurrentStageIndex(int index) {
    if (ChallengeManager* m = Registered()) m->CurrentStageIndex = index;
}

void ChallengeModeForScene::CompleteChallengeMode() {
    if (ChallengeManager* m = Registered()) m->CompleteChallengeMode();
}

void ChallengeModeForScene::SetIsAvailableChallengeMode(bool available) {
    if (ChallengeManager* m = Registered()) m->IsAvailableChallengeMode = available;
}

void ChallengeModeForScene::SetShouldShowRewardVideo(bool show) {
    if (ChallengeManager* m = Registered()) m->ShouldShowRewardVideo = show;
}

bool ChallengeModeForScene::IsAvailableChallengeMode() const {
    const ChallengeManager* m = Registered();
    return m && m->IsAvailableChallengeMode;
}

bool ChallengeModeForScene::HasNotPlayChallenge(int level) const {
    const ChallengeManager* m = Registered();
    return m && m->HasNotPlayChallenge(level);
}

bool ChallengeModeForScene::OfferUnlockedChallenge(int level) {
    ChallengeManager* m = Registered();
    if (!m) return false;
    std::shared_ptr<ChallengeData> data = m->GetCurrentUnlockChallenge(level);
    // False means that no challenge opens at exactly this level; CurrentData and the panels are
    // then untouched.
    if (!data) return false;
    m->Init(std::move(data));
    return true;
}
