#pragma once
// The game's manager: waits for the remote configuration at start-up, then runs games one after
// another. One game: build the stage for the current level, wait for the first touch, check the
// stage each frame (clear first, then loss), run the end-of-stage presentation and begin again.
// Four stages make a level; CurrentStageIndex is the stage's place in it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "game/flow/base_game_manager.h"
#include "game/stage_model/camera_settings.h"
#include "game/flow/flow_services.h"
#include "game/flow/player_facade.h"
#include "game/flow/stage_facade.h"
#include "game/kit/game_event.h"
#include "game/services/game_session.h"

struct SkinInfo;

class MyGameManager : public BaseGameManager<MyGameManager>, public flow::IGameSession {
public:
    static constexpr std::string_view kTypeName = "MyGameManager";
    static constexpr int MaxStageIndex = 4;
    static constexpr int kLastStageIndex = MaxStageIndex - 1;
    // IsInitialized turns true no sooner than this long after start-up.
    static constexpr float kMinimumLoadingTime = 0.75f;

    explicit MyGameManager(std::shared_ptr<FlowServices> services);

    // Scene references.
    void SetSceneReferences(PlayerFacade* player, StageFacade* stage, CameraSettings* camera);
    PlayerFacade* Player() const { return player_.Get(); }
    StageFacade* Stage() const { return stage_.Get(); }
    CameraSettings* CameraController() const override { return cameraConroller_.Get(); }
    FlowServices& Services() const { return *services_; }

    int MaxContinueCount() const override { return 0; }
    bool IsBossLevel() const override { return CurrentStageIndex == kLastStageIndex; }
    int CurrentDisplayLevel() const { return UseLevelSystem ? (CurrentLevel() - 1) / MaxStageIndex + 1 : CurrentLevel(); }
    bool IsInitialized() const { return isInitialized_; }

    // A hazard or device ended the stage; the running game notices at its next check.
    void OnGameOver() override { isGameOver_ = true; }
    // Skips the stage (a bought skip). Only while playing or lost; ignored otherwise.
    void StageSkip();
    // Asks for the "SkipLevel" rewarded video and skips the stage when it was watched; `onFailure`
    // when it was not. Either comes on a later frame, and none once the manager is gone.
    void StageSkipForVideo(std::function<void()> onFailure = {}) override;
    // What else the things on a stage read of the game (flow::IGameSession).
    flow::IAdPolicy* AdPolicy() const override { return services_->adPolicy.get(); }
    flow::IChallengeMode* ChallengeMode() const override { return services_->challenge.get(); }
    flow::IStageClearScreen* StageClearScreen() const override;
    int CurrentLevel() const override { return BaseGameManager::CurrentLevel(); }
    bool UsesLevelSystem() const override { return UseLevelSystem; }
    bool PansToTheNextStage() const override { return IsMoveCamera && IsAdAfterShowNextStage; }
    bool ShowsAdsBeforeCameraPan() const override { return ShowAdsBeforeCameraPan; }
    void OfferStageSkin(std::shared_ptr<const SkinInfo> skin) override { skinInfoInGetStage = std::move(skin); }
    QuillonUtilities::GameEvent<>* PhoneSkinWindowOpened() override;
    // Stores the level (1 or more) and starts the loop again, dropping the running game.
    void ChangeLevel(int level);
    void GotoBackLevel() { ChangeLevel(CurrentLevel() - 1); }
    void GotoNextLevel() { ChangeLevel(CurrentLevel() + 1); }
    // Replays the current level.
    void Retry();

    // Raised once when the remote fetch has ended (with success or not).
    QuillonUtilities::GameEvent<>& EndFetchEvent() { return endFetchEvent_; }

    // Position of the stage inside its level, 0 to 3; 4 between clearing the fourth stage and the
    // next game.
    int CurrentStageIndex = 0;
    // True from a stage clear until the next loss or level change: the next stage comes in by the
    // camera pan.
    bool IsMoveCamera = false;
    bool IsSkipStage = false;
    // Set by a skin treasure box found in the stage; cleared by the phone-skin window.
    std::shared_ptr<const SkinInfo> skinInfoInGetStage;

    // Remote values, at their defaults until a fetch succeeds.
    bool IsAdAfterShowNextStage = true;
    bool CanFreeGetSkin = true;
    int GetPointGaugeNum = 7;
    bool UseLevelSystem = true;
    std::string SkinOfPresentBox = "Socket";
    bool IsAvailableRulet = true;
    bool ShowAdsBeforeCameraPan = false;
    int SkinPrice = 1000;
    bool ShowNotifMark = true;
    int SkinButtonType = 0;
    bool DisplayNormalRulet = true;
    bool DisplayTapToStartText = false;

protected:
    void OnSingletonAwake() override;
    void Start() override;

    engine::Routine OneGame() override;
    void Init() override;
    void GameStart() override;
    void GameOver() override;
    void Continue() override;
    void StageClear() override;
    engine::Routine SuggestRestart() override;
    bool IsGameOver() override;
    void OnContinueDeclined() override;

private:
    bool IsStageClear();
    // A challenge ended (time out, completed) and its stage still stands, waiting on its panel.
    bool ChallengeStageOnHold() const;
    engine::Routine ShowAds();
    void ApplyRemoteValues(flow::IRemoteValues& remote);
    // The rest of start-up once registered for the fetch; resumable after ChangeLevel stopped it.
    engine::Routine FinishStartUp();
    void ResumeAfterStop();
    bool Dropped(std::uint64_t game) const { return game != gameGeneration_; }

    std::shared_ptr<FlowServices> services_;
    engine::Handle<PlayerFacade> player_;
    engine::Handle<StageFacade> stage_;
    engine::Handle<CameraSettings> cameraConroller_;

    QuillonUtilities::GameEvent<> endFetchEvent_;
    bool isFailedContinue_ = false;
    bool isInitialized_ = false;
    bool isGameOver_ = false;
    bool isStageClear_ = false;
    bool waitingforAd_ = false;
    bool clearedInChallenge_ = false;

    // Start-up progress, so that a ChangeLevel during start-up resumes it instead of losing it.
    bool startUpBegun_ = false;
    double fetchStartTime_ = 0.0;
    bool isFetchEnded_ = false;
    bool canSuggestNoAds_ = false;
    bool endFetchRaised_ = false;
    bool loopStarted_ = false;
    // Bumped by ChangeLevel: a game that sees another number than its own was dropped.
    std::uint64_t gameGeneration_ = 0;
};
