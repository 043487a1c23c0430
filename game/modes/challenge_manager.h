#pragma once
// The challenge mode: a fixed run of four stages cleared against a countdown. A challenge opens
// once the player has cleared its UnlockLevel stages; the stage-clear screen offers the one just
// unlocked and the title's challenge button opens the menu of all. Starting costs a rewarded
// video ("ChallengeStart"; an interstitial when the remote value says so); the run starts only
// when the video was watched. While it runs the game loop builds the challenge's stages and never
// advances the level counter; running out of time offers more seconds for another video
// ("AddTime"). The stage of an ended run stays on screen, counting for nothing, until the player
// chooses on the failed or completed panel.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "game/services/challenge_mode.h"
#include "game/kit/singleton_component.h"
#include "game/modes/challenge_data.h"

class ChallengeMenu;
class SuggestStartChallengePanel;
class FailedChallengePanel;
class CompletedChallengePanel;

class ChallengeManager : public QuillonUtilities::SingletonComponent<ChallengeManager> {
public:
    static constexpr std::string_view kTypeName = "ChallengeManager";

    // Scene data.
    engine::Handle<ChallengeMenu> menu;
    engine::Handle<SuggestStartChallengePanel> startPanel;
    engine::Handle<FailedChallengePanel> failedPanel;
    engine::Handle<CompletedChallengePanel> completedPanel;
    std::vector<std::shared_ptr<ChallengeData>> ChallengeDataList;  // menu order

    // Remote values ("is_available_challengemode", "challenge_start_by_reward").
    bool IsAvailableChallengeMode = false;
    bool ShouldShowRewardVideo = true;

    bool IsChallengeMode = false;
    std::shared_ptr<ChallengeData> CurrentData;
    int CurrentStageIndex = 0;
    int CurrentChallengeID = 0;

    // Offers `data`: the menu closes and the start panel opens.
    void Init(std::shared_ptr<ChallengeData> data);
    // Starts CurrentData once its start video was watched (or its interstitial has closed).
    void StartChallengeMode();
    // The countdown reached 0.
    void FailedChallengeMode();
    // The fourth stage was cleared.
    void CompleteChallengeMode();
    // The challenge's stage is on screen: running, or ended and waiting on a panel.
    bool HoldsStage() const { return holdsStage_; }
    // Back to the normal game at the same level counter (the panels' way out).
    void BackToNormalGame();

    // The first challenge that the stage just cleared opened (UnlockLevel + 1 == level).
    std::shared_ptr<ChallengeData> GetCurrentUnlockChallenge(int level) const;
    // Some open challenge is not completed yet.
    bool HasNotPlayChallenge(int level) const;
    // The stage the generator builds while the mode runs; none without a challenge.
    std::shared_ptr<const StageData> GetCurrentStageData() const;

    // Headless tools only: runs `data` from stage `index` at once, without a video or a timer.
    void StartForTool(std::shared_ptr<ChallengeData> data, int index);

    // Every challenge reads its stored values (so the title can ask before the menu opened).
    void InitChallenges();

private:
    void StartStep();

    bool holdsStage_ = false;
};

// The flow's challenge slot, reaching the scene's manager; without one nothing runs.
class ChallengeModeForScene final : public flow::IChallengeMode {
public:
    bool IsChallengeMode() const override;
    bool IsChallengeStage() const override;
    int CurrentStageIndex() const override;
    void SetCurrentStageIndex(int index) override;
    void CompleteChallengeMode() override;
    void SetIsAvailableChallengeMode(bool available) override;
    void SetShouldShowRewardVideo(bool show) override;
    bool IsAvailableChallengeMode() const override;
    bool HasNotPlayChallenge(int level) const override;
    bool OfferUnlockedChallenge(int level) override;
};
