/*
 * Runs the game from start-up through its loop of stages. Start asks for the remote values,
 * FinishStartUp waits for that fetch and then starts the loop, and OneGame plays one stage:
 * set-up, play, then a game over or a clear, and the suggestion that follows. The player, stage,
 * screens and services are told at each step. Latched flags carry a loss or clear to the loop, and
 * a generation number lets a routine notice that ChangeLevel has replaced its game.
 */
#include "game/flow/my_game_manager.h"

#include "engine/core/log.h"
#include "game/feedback/my_vibration_manager.h"
#include "game/flow/game_remote_keys.h"

namespace {

// Picks the getter at compile time from the key's type; a type other than bool or int goes to
// GetFloat. The key's own default is passed along with its name.
template <class T>
T Read(flow::IRemoteValues& remote, const RemoteKey<T>& key) {
    if constexpr (std::is_same_v<T, bool>) {
        return remote.GetBool(key.name, key.defaultValue);
    } else if constexpr (std::is_same_v<T, int>) {
        return remote.GetInt(key.name, key.defaultValue);
    } else {
        return remote.GetFloat(key.name, key.defaultValue);
    }
}

// A plain function wins over the equally good template match, so text keys come here instead of
// reaching GetFloat. The result is an owned string.
std::string Read(flow::IRemoteValues& remote, const RemoteKey<std::string_view>& key) {
    return remote.GetString(key.name, key.defaultValue);
}

}  // namespace

MyGameManager::MyGameManager(std::shared_ptr<FlowServices> services) : services_(std::move(services)) {
    RequireEveryServiceSlot(services_.get(), "MyGameManager");
}

void MyGameManager::SetSceneReferences(PlayerFacade* player, StageFacade* stage, CameraSettings* camera) {
    player_ = player;
    stage_ = stage;
    cameraConroller_ = camera;
}

// Looks the UI manager up afresh and gives null when there is no manager or it has no such panel.
flow::IStageClearScreen* MyGameManager::StageClearScreen() const {
    UIManager* ui = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
    return ui ? ui->StageClearPanel() : nullptr;
}

void MyGameManager::OnSingletonAwake() {
    SetRunning(this, *this);
    TakeLevelCounterAndUIManager();
    // Vibration patterns run on the manager, as the game's other lasting routines do.
    QuillonUtilities::MyVibrationManager::Instance().SetPatternHost(*this);
}

// --- start-up ----------------------------------------------------------------------------------

void MyGameManager::Start() {
    // Frames are paced at 60 per second by the app loop (and exactly so headless).
    IsMoveCamera = false;
    // Tells ResumeAfterStop that start-up has begun; a ChangeLevel before this point only stores
    // the level and leaves the rest to Start.
    startUpBegun_ = true;
    fetchStartTime_ = Time().time;
    isFetchEnded_ = false;
    canSuggestNoAds_ = false;
    engine::Handle<MyGameManager> self(this);
    // Both callbacks hold a handle instead of this, because the fetch may report after the manager
    // is gone. Each ends the wait in FinishStartUp.
    services_->remoteConfig->AddFetchedForABTestEventListener(
        [self] {
            MyGameManager* manager = self.Get();
            if (!manager) return;
            // The values and the stage pattern are applied before isFetchEnded_ is set, so the
            // first game already starts with them.
            manager->ApplyRemoteValues(*manager->services_->remoteConfig);
            if (StageFacade* stage = manager->Stage(); stage && stage->Generator()) stage->Generator()->ApplyStagePattern();
            manager->isFetchEnded_ = true;
        },
        [self] {
            // A failed fetch applies nothing; the settings keep the values they had and start-up
            // goes on.
            if (MyGameManager* manager = self.Get()) manager->isFetchEnded_ = true;
        });
    StartRoutine(FinishStartUp());
}

// Can be started again after ChangeLevel has stopped it midway. Each stage has its own flag, so a
// second run skips what is done: stopped during the final wait, it raises no second event and
// starts no second loop, and only waits out the remaining time.
engine::Routine MyGameManager::FinishStartUp() {
    // No time-out of its own: the remote configuration always reports, its fetch having one.
    if (!isFetchEnded_) {
        engine::Until fetched{[this] { return isFetchEnded_; }};
        co_await fetched;
    }
    if (!endFetchRaised_) {
        endFetchRaised_ = true;
        endFetchEvent_.Raise();
    }
    if (!loopStarted_) {
        loopStarted_ = true;
        BaseStart();
        services_->bonusTime->Init();
        if (canSuggestNoAds_) {
            UIManager* ui = GetUIManager();
            if (flow::ITitleScreen* title = ui ? ui->TitlePanel() : nullptr) title->InitSuggestNoAdsPanel();
        }
    }
    if (!isInitialized_) {
        // The minimum is counted from the start of the fetch, not from its end. With a minimum of
        // 3 seconds and a fetch from 10.0 to 11.5, the wait is 1.5; a fetch of 3 seconds or longer
        // adds none.
        const double wait = fetchStartTime_ + kMinimumLoadingTime - Time().time;
        if (wait > 0.0) co_await engine::Seconds(wait);
        isInitialized_ = true;
    }
}

// Copies the remote values into this manager's settings and the services. It runs in the fetch
// callback, before FinishStartUp can go on, which is why canSuggestNoAds_ is ready when the title
// screen needs it.
void MyGameManager::ApplyRemoteValues(flow::IRemoteValues& remote) {
    namespace k = game_remote_keys;
    FlowServices& s = *services_;
    flow::IStageGenerator* generator = Stage() ? Stage()->Generator() : nullptr;

    const float adInterval = Read(remote, k::kAdInterval);
    const float adRewardInterval = Read(remote, k::kAdRewardInterval);
    s.adPolicy->SetClearAdCondition(adInterval, adRewardInterval);
    const std::string patternId = Read(remote, k::kStagePatternId);
    // Without a stage or generator the pattern id is dropped; the other values still apply.
    if (generator) generator->SetCurrentStagePatternID(patternId);
    IsAdAfterShowNextStage = Read(remote, k::kIsShowAdsAfterMoving);
    CanFreeGetSkin = Read(remote, k::kCanFreeGetSkin);
    GetPointGaugeNum = Read(remote, k::kPointGaugeNum);
    s.bonusTime->SetBonusTime(Read(remote, k::kBonusTimeLength));
    s.bonusTime->SetIntervalTime(Read(remote, k::kBonusTimeInterval));
    UseLevelSystem = Read(remote, k::kUseLevelSystem);
    canSuggestNoAds_ = Read(remote, k::kCanSuggestNoAds);
    s.skinData->SetSkinViwerTypeId(Read(remote, k::kSkinviewTypeId));
    s.skinData->SetIsStepupPrice(Read(remote, k::kIsStepupSkinprice));
    s.challenge->SetIsAvailableChallengeMode(Read(remote, k::kIsAvailableChallengemode));
    s.challenge->SetShouldShowRewardVideo(Read(remote, k::kChallengeStartByReward));
    SkinOfPresentBox = Read(remote, k::kSkinOfPreseentBox);
    IsAvailableRulet = Read(remote, k::kIsAvailableRulet);
    s.roulette->SetIsSpinAfterAd(Read(remote, k::kIsSpinAfterAd));
    SkinPrice = Read(remote, k::kSkinPrice);
    ShowNotifMark = Read(remote, k::kShowNotifMark);
    SkinButtonType = Read(remote, k::kSkinButtonType);
    ShowAdsBeforeCameraPan = Read(remote, k::kAdBeforeStageTransition);
    DisplayNormalRulet = Read(remote, k::kDisplayNormalRulet);
    DisplayTapToStartText = Read(remote, k::kDisplayTapToStart);
}

// --- one game ----------------------------------------------------------------------------------

engine::Routine MyGameManager::OneGame() {
    // ChangeLevel may run inside any call below (a screen, a challenge completing); a routine that
    // was stopped still runs to its next wait, so the game checks that it is still the current one.
    const std::uint64_t game = gameGeneration_;
    // Init calls out to screens and the stage, which may change the level, so the generation is
    // compared after it and again after later calls and waits.
    Init();
    if (Dropped(game)) co_return;
    co_await SuggestStart();
    if (Dropped(game)) co_return;
    GameStart();
    for (;;) {
        if (IsGameOver()) {
            GameOver();
            if (Dropped(game)) co_return;
            if (CanContinue()) {
                co_await SuggestContinue();
                if (Dropped(game)) co_return;
                // Any answer other than Continue ends this game here, with an interstitial and no
                // restart suggestion.
                if (isContinueRequested_ != ContinueRequestType::Continue) {
                    services_->adPolicy->ShowStageClearInterstitial(nullptr);
                    co_return;
                }
                Continue();
                // A continue that worked goes back to the top of the loop; one marked as failed
                // falls through to the restart suggestion.
                if (!isFailedContinue_) continue;
            }
            co_await SuggestRestart();
            break;
        }
        co_await engine::NextFrame();
        if (Dropped(game)) co_return;
        // After a frame the clear is tested before the loop returns to the loss test, so when both
        // come up in the same frame the clear wins.
        if (IsStageClear()) {
            StageClear();
            if (Dropped(game)) co_return;
            co_await SuggestRestart();
            break;
        }
    }
    if (Dropped(game)) co_return;
    if (!IsAdAfterShowNextStage) services_->adPolicy->ShowStageClearInterstitial(nullptr);
}

void MyGameManager::Init() {
    BaseGameManager::Init();
    // Levels count from 1 and stages from 0, wrapping round: with a MaxStageIndex of 5, level 1
    // gives stage 0 and level 7 gives (7 - 1) % 5 = 1.
    if (UseLevelSystem) CurrentStageIndex = (CurrentLevel() - 1) % MaxStageIndex;
    // Comes after the level-based index so that a running challenge overrides it. Both must be set
    // before the stage's Init below.
    if (services_->challenge->IsChallengeMode()) CurrentStageIndex = services_->challenge->CurrentStageIndex();
    UIManager* ui = GetUIManager();
    if (ui) ui->OnInitialized();
    if (PlayerFacade* player = Player()) player->Init();
    if (StageFacade* stage = Stage()) stage->Init();
    // Clears what the last game latched; a flag left set would end the new game on its first
    // check.
    isGameOver_ = false;
    isStageClear_ = false;
    IsSkipStage = false;
    isFailedContinue_ = false;
    clearedInChallenge_ = false;
    if (UseLevelSystem && ui) {
        flow::IStageClearScreen* clearScreen = ui->StageClearPanel();
        if (clearScreen && clearScreen->IsShowRateWindow(CurrentLevel())) services_->ratingDialog->ShowRateDialog();
    }
}

void MyGameManager::GameStart() {
    BaseGameManager::GameStart();
    if (UIManager* ui = GetUIManager()) ui->OnGameStart();
    if (PlayerFacade* player = Player()) player->OnGameStart();
    if (StageFacade* stage = Stage()) stage->OnGameStart();
    services_->stageScores->StartStage(CurrentLevel());
}

void MyGameManager::GameOver() {
    BaseGameManager::GameOver();
    if (UIManager* ui = GetUIManager()) ui->OnGameOver();
    IsMoveCamera = false;
    if (PlayerFacade* player = Player()) player->OnGameEnd();
    if (StageFacade* stage = Stage()) stage->OnGameEnd();
    services_->stageScores->Fail(CurrentLevel());
}

// Only the manager's own latch is cleared here. IsGameOver asks the stage again on the next pass,
// so a stage that still reports a loss ends the game once more.
void MyGameManager::Continue() {
    BaseGameManager::Continue();
    if (UIManager* ui = GetUIManager()) ui->OnContinue();
    // Play goes on: the loss that was latched is answered.
    isGameOver_ = false;
}

// Called by the loop, or straight from StageSkip on the game-over screen. A normal clear records
// the score and raises the stored level; a challenge clear moves only the challenge's stage index
// and leaves the stored level alone.
void MyGameManager::StageClear() {
    SetCurrentState(GameState::StageClear);
    if (UseLevelSystem) ++CurrentStageIndex;
    flow::IChallengeMode& challenge = *services_->challenge;
    // Kept: completing the challenge below ends it, yet this clear is still a challenge clear.
    clearedInChallenge_ = challenge.IsChallengeMode();
    if (!clearedInChallenge_) {
        if (!IsSkipStage) services_->positiveWords->ShowWord();
        if (UIManager* ui = GetUIManager()) ui->OnStageClear();
        IsMoveCamera = true;
        if (PlayerFacade* player = Player()) player->OnGameEnd();
        if (StageFacade* stage = Stage()) stage->OnGameEnd();
        // The score goes to the level just played, so this comes before the level is raised:
        // clearing level 4 records success for 4, then stores 5.
        services_->stageScores->Success(CurrentLevel(), 0, 0);
        SetStoredLevel(CurrentLevel() + 1);
        return;
    }
    challenge.SetCurrentStageIndex(challenge.CurrentStageIndex() + 1);
    IsMoveCamera = true;
    if (PlayerFacade* player = Player()) player->OnGameEnd();
    if (StageFacade* stage = Stage()) stage->OnGameEnd();
    // The index has already moved on: with a MaxStageIndex of 5, clearing stage 4 makes it 5 and
    // completes the challenge. This comes last because completing may call ChangeLevel, which
    // drops this game.
    if (challenge.CurrentStageIndex() >= MaxStageIndex) challenge.CompleteChallengeMode();
}

engine::Routine MyGameManager::SuggestRestart() {
    if (clearedInChallenge_ && !services_->challenge->IsChallengeMode()) {
        // The challenge's last stage: its completed panel takes the player back (ChangeLevel
        // drops this game), with no stage-clear screen, interstitial or next game behind it.
        const std::uint64_t game = gameGeneration_;
        // Nothing but a new generation number ends this wait, so OneGame then finds itself dropped
        // and stops without an ad.
        engine::Until dropped{[this, game] { return Dropped(game); }};
        co_await dropped;
        co_return;
    }
    // A clear inside a level, and a clear of a challenge with stages left (which never shows the
    // stage-clear screen), goes straight on to the next stage.
    const bool insideLevel = clearedInChallenge_ || (UseLevelSystem && CurrentStageIndex <= kLastStageIndex);
    // A lost game is kept out of this short path even inside a level, so the player gets the base
    // class's restart suggestion.
    if (insideLevel && CurrentState() != GameState::GameOver) {
        co_await engine::Seconds(0.75);
        UIManager* ui = GetUIManager();
        if (flow::IStageClearScreen* clearScreen = ui ? ui->StageClearPanel() : nullptr) clearScreen->ShowClearParticle();
        co_await engine::Seconds(0.5);
        if (skinInfoInGetStage) {
            // Fetched again after the wait, since the UI manager may have changed or gone in the
            // meantime.
            ui = GetUIManager();
            PanelSwitcher* switcher = ui ? ui->GetPanelSwitcher() : nullptr;
            GameStatePanel* chestPanel = switcher ? switcher->GetPanel(PanelType::ChestSkinGet) : nullptr;
            if (chestPanel) {
                chestPanel->Activate();
                // Only a panel that offers the skin suggestion is waited for; another kind is
                // activated and play moves on.
                if (auto* chest = dynamic_cast<flow::IChestSkinPanel*>(chestPanel)) co_await chest->SuggestGetSkin();
            }
        }
        co_await ShowAds();
        co_return;
    }
    co_await BaseGameManager::SuggestRestart();
    co_await ShowAds();
}

// Holds the game back until the interstitial reports through its callback. It ends early when the
// setting is off, or when the rate window is due for this level, so the two don't meet.
engine::Routine MyGameManager::ShowAds() {
    if (!ShowAdsBeforeCameraPan) co_return;
    co_await engine::Seconds(0.1);
    UIManager* ui = GetUIManager();
    flow::IStageClearScreen* clearScreen = ui ? ui->StageClearPanel() : nullptr;
    if (clearScreen && clearScreen->IsShowRateWindow(CurrentLevel())) co_return;
    auto callback = std::make_shared<QuillonUtilities::GameEvent<>>();
    engine::Handle<MyGameManager> self(this);
    callback->Add([self] {
        if (MyGameManager* manager = self.Get()) manager->waitingforAd_ = false;
    });
    // Set before the call because the callback may run inside it. Set afterwards, it would
    // overwrite that answer and the wait below would never end.
    waitingforAd_ = true;
    services_->adPolicy->ShowStageClearInterstitial(callback);
    if (waitingforAd_) {
        engine::Until closed{[this] { return !waitingforAd_; }};
        co_await closed;
    }
}

void MyGameManager::OnContinueDeclined() { services_->adPolicy->ShowGameOverInterstitial(nullptr); }

// True between the end of a challenge and the moment its stage is replaced: the stage still
// belongs to a challenge, but the mode is over.
bool MyGameManager::ChallengeStageOnHold() const {
    const flow::IChallengeMode& challenge = *services_->challenge;
    return challenge.IsChallengeStage() && !challenge.IsChallengeMode();
}

bool MyGameManager::IsGameOver() {
    // An ended challenge's stage waits on its panel: nothing played there counts.
    if (ChallengeStageOnHold()) return false;
    flow::IStageData* stage = Stage() ? Stage()->CurrentStage() : nullptr;
    // Latched: once the stage has reported a loss the answer stays true, even if the stage stops
    // reporting it, until Init or Continue clears it.
    if (stage && stage->IsGameOver()) isGameOver_ = true;
    return isGameOver_;
}

bool MyGameManager::IsStageClear() {
    if (ChallengeStageOnHold()) return false;
    flow::IStageData* stage = Stage() ? Stage()->CurrentStage() : nullptr;
    // Latched like the loss, which also lets StageSkip force a clear by setting the flag itself.
    if (stage && stage->IsClear()) isStageClear_ = true;
    return isStageClear_;
}

// --- controls ----------------------------------------------------------------------------------

void MyGameManager::StageSkipForVideo(std::function<void()> onFailure) {
    // The video may finish after this manager is gone; the handle then gives null and no skip
    // happens.
    engine::Handle<MyGameManager> game(*this);
    Services().adPolicy->ShowRewardVideo(
        "SkipLevel",
        [game] {
            if (MyGameManager* m = game.Get()) m->StageSkip();
        },
        [onFailure = std::move(onFailure)] {
            if (onFailure) onFailure();
        });
}

void MyGameManager::StageSkip() {
    const GameState state = CurrentState();
    // Outside play and the game-over screen there is no stage to skip, so the request is only
    // logged.
    if (state != GameState::InGame && state != GameState::GameOver) {
        engine::Log::Info(std::string("stage skip ignored: the game is ") + ToString(state));
        return;
    }
    // Sent before the clear, which may raise the stored level, so the event carries the skipped
    // level.
    services_->analytics->SendSkipStageEvent();
    // During play this flag is enough: the loop finds it after its next frame and calls StageClear
    // itself.
    isStageClear_ = true;
    IsSkipStage = true;
    // On the game-over screen the loop waits on that screen's restart suggestion, which ends once
    // the state is StageClear.
    if (state == GameState::GameOver) StageClear();
}

// Replaces the running game with one at the given level. The level is stored first so the new
// game's Init reads it.
void MyGameManager::ChangeLevel(int level) {
    TakeLevelCounterAndUIManager();
    IsMoveCamera = false;
    SetStoredLevel(level);
    // Raised before the routines are stopped: a stopped routine still runs to its next wait, and
    // this is how it learns that its game is over.
    ++gameGeneration_;
    StopAllRoutines();
    ResumeAfterStop();
}

void MyGameManager::ResumeAfterStop() {
    // Before the fetch has ended the loop has not begun: start-up goes on and starts it with the
    // new level. After it, the loop starts again, and a pending IsInitialized wait is resumed.
    if (!startUpBegun_) return;  // Start has not run yet; it begins everything
    if (loopStarted_) StartGameLoop();
    // StopAllRoutines ended FinishStartUp too, so it is started again while it has work left:
    // before the loop exists it waits for the fetch, and afterwards only for the minimum loading
    // time. Once both flags are set there is nothing to resume.
    if (!loopStarted_ || !isInitialized_) StartRoutine(FinishStartUp());
}

void MyGameManager::Retry() {
    services_->analytics->SendPlayAgainEvent();
    // No callback is given, so the level restarts without waiting for the ad to close.
    services_->adPolicy->ShowStageClearInterstitial(nullptr);
    ChangeLevel(CurrentLevel());
}

// The event belongs to the UI manager, so the pointer is good only while that manager lives; null
// means there is none to listen to.
QuillonUtilities::GameEvent<>* MyGameManager::PhoneSkinWindowOpened() {
    UIManager* ui = GetUIManager();
    return ui ? &ui->showPhoneSkinWindowEvent : nullptr;
}
