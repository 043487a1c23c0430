#pragma once
// Test doubles for every slot of the flow's services: each does nothing a player would see and
// keeps what it was asked, for the test to read. FillWithDoubles fills the slots a test left empty
// (the game itself is filled by its composition root, game/root).
#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "game/flow/flow_services.h"
#include "game/services/feedback_switches.h"

namespace flow {

// The remote configuration: every fetch fails, reported on a later frame of the active scene as the
// real manager does, so the game starts on its defaults; reads give the defaults.
class NoRemoteConfigYet final : public IRemoteValues {
public:
    void AddFetchedForABTestEventListener(std::function<void()> onSuccess, std::function<void()> onFailure) override;
    bool GetBool(std::string_view, bool defaultValue) override { return defaultValue; }
    int GetInt(std::string_view, int defaultValue) override { return defaultValue; }
    float GetFloat(std::string_view, float defaultValue) override { return defaultValue; }
    std::string GetString(std::string_view, std::string_view defaultValue) override { return std::string(defaultValue); }
};

// The ad policy: no interstitial is ever shown, each request is counted and its
// callback raised at once, as the policy does for a refused advert. A rewarded video is always
// "loaded" and pays out on the next frame (or fails there when rewardSucceeds is off), so the
// reward buttons can be played end to end.
class NoAdPolicyYet final : public IAdPolicy {
public:
    void SetClearAdCondition(float interstitialIntervalTime, float rewardIntervalTime) override {
        interstitialInterval = interstitialIntervalTime;
        rewardInterval = rewardIntervalTime;
        ++conditionUpdates;
    }
    void ShowStageClearInterstitial(AdCallback callback) override {
        ++stageClearRequests;
        if (callback) callback->Raise();
    }
    void ShowChallengeModeInterstitial(AdCallback callback) override {
        ++challengeRequests;
        if (callback) callback->Raise();
    }
    void ShowGameOverInterstitial(AdCallback callback) override {
        ++gameOverRequests;
        if (callback) callback->Raise();
    }
    bool IsAvailable() const override { return available; }
    void SetIsAvailable(bool value) override { available = value; }
    bool IsRewardVideoLoaded() const override { return rewardLoaded; }
    void ShowRewardVideo(const std::string& key, std::function<void()> onSuccess,
                         std::function<void()> onFailure) override;

    bool available = true;
    float interstitialInterval = 10.0f;
    float rewardInterval = 10.0f;
    bool rewardLoaded = true;
    bool rewardSucceeds = true;
    int conditionUpdates = 0;
    int stageClearRequests = 0;
    int challengeRequests = 0;
    int gameOverRequests = 0;
    int rewardRequests = 0;
    std::string lastRewardKey;
};

// The stage scores: the reports are only counted.
class NoStageScoresYet final : public IStageScoreManager {
public:
    void StartStage(int stageId) override {
        ++starts;
        lastStageId = stageId;
    }
    void Fail(int stageId) override {
        ++fails;
        lastStageId = stageId;
    }
    void Success(int stageId, int, int) override {
        ++successes;
        lastStageId = stageId;
    }

    int starts = 0;
    int fails = 0;
    int successes = 0;
    int lastStageId = 0;
};

// The game's analytics: the events are only counted.
class NoGameAnalyticsYet final : public IGameAnalytics {
public:
    void SendSkipStageEvent() override { ++skipStageEvents; }
    void SendPlayAgainEvent() override { ++playAgainEvents; }
    void SendOnStartTripleTimeEvent() override { ++otherEvents; }
    void SendOnEndTripleTimeEvent() override { ++otherEvents; }
    void SendOnStartChallengeEvent(int) override { ++otherEvents; }
    void SendOnFailedChallengeEvent(int) override { ++otherEvents; }
    void SendOnClearChallengeEvent(int) override { ++otherEvents; }
    void SendSpinAgainEvent(int) override { ++otherEvents; }

    int skipStageEvents = 0;
    int playAgainEvents = 0;
    int otherEvents = 0;
};

// The rating dialog: nothing is shown; requests are counted.
class NoRatingDialogYet final : public IRatingDialog {
public:
    void ShowRateDialog() override { ++requests; }
    int requests = 0;
};

// Challenge mode: it never runs unless a test switches it on by hand, and then only
// counts its stages and completions.
class NoChallengeModeYet final : public IChallengeMode {
public:
    bool IsChallengeMode() const override { return running; }
    int CurrentStageIndex() const override { return stageIndex; }
    void SetCurrentStageIndex(int index) override { stageIndex = index; }
    void CompleteChallengeMode() override {
        ++completions;
        running = false;
    }
    void SetIsAvailableChallengeMode(bool available) override { isAvailable = available; }
    void SetShouldShowRewardVideo(bool show) override { shouldShowRewardVideo = show; }

    bool running = false;
    int stageIndex = 0;
    int completions = 0;
    bool isAvailable = false;
    bool shouldShowRewardVideo = true;
};

// Bonus time: it keeps what it is given and never runs.
class NoBonusTimeYet final : public IBonusTime {
public:
    void Init() override { ++inits; }
    void SetBonusTime(float seconds) override { bonusTime = seconds; }
    void SetIntervalTime(float seconds) override { intervalTime = seconds; }

    int inits = 0;
    float bonusTime = 180.0f;
    float intervalTime = 420.0f;
};

// The skin data: one plug skin whose templates are whatever the test registered under these names
// (none by default, so nothing is placed).
class NoSkinDataYet final : public ISkinData {
public:
    std::vector<std::string> CurrentPlugSkinTemplates() const override { return plugSkin; }
    void SetSkinViwerTypeId(int id) override { skinViwerTypeId = id; }
    void SetIsStepupPrice(bool stepUp) override { isStepupPrice = stepUp; }

    std::vector<std::string> plugSkin{"", "", ""};
    int skinViwerTypeId = 0;
    bool isStepupPrice = false;
};

// The roulette: it keeps the value.
class NoRoulettePanelYet final : public IRoulettePanel {
public:
    void SetIsSpinAfterAd(bool spinAfterAd) override { isSpinAfterAd = spinAfterAd; }
    bool isSpinAfterAd = false;
};

// The word display: nothing is shown; calls are counted.
class NoPositiveWordDisplayYet final : public IPositiveWordDisplay {
public:
    void Init() override { ++inits; }
    void ShowWord() override { ++words; }
    int inits = 0;
    int words = 0;
};

// The tutorial hand: nothing is drawn; it remembers what it was asked to show.
class NoTutorialPanelYet final : public ITutorialPanel {
public:
    enum class Shown { Nothing, BetweenObjects, BetweenPoints };

    void ShowDragTutorial(engine::GameObject& first, engine::GameObject& end) override {
        shown = Shown::BetweenObjects;
        firstObject = &first;
        endObject = &end;
        ++shows;
    }
    void ShowDragTutorial(glm::vec3 a, glm::vec3 b) override {
        shown = Shown::BetweenPoints;
        firstPos = a;
        endPos = b;
        ++shows;
    }
    void StopTutorial() override {
        shown = Shown::Nothing;
        ++stops;
    }
    void Deactivate() override {
        shown = Shown::Nothing;
        ++deactivations;
    }

    Shown shown = Shown::Nothing;
    // Only compared, never followed: the objects may be gone.
    const engine::GameObject* firstObject = nullptr;
    const engine::GameObject* endObject = nullptr;
    glm::vec3 firstPos{0.0f};
    glm::vec3 endPos{0.0f};
    int shows = 0;
    int stops = 0;
    int deactivations = 0;
};

// The sound switch: only remembered.
class NoAudioManagerYet final : public IAudioSwitch {
public:
    bool IsAvailable() const override { return available; }
    void SetEnable(bool enable) override { available = enable; }
    bool available = true;
};

// The vibration switch: remembered, and pulses are counted the way the real one would vibrate: only
// while switched on.
class NoVibrationManagerYet final : public IVibrationSwitch {
public:
    bool Enable() const override { return enabled; }
    void SetEnable(bool enable) override { enabled = enable; }
    void ImpactMedium() override {
        if (enabled) ++pulses;
    }
    bool enabled = true;
    int pulses = 0;
};

}  // namespace flow

// Fills each empty slot with its double; the screens, the stage generator and the drag input get
// the placeholder panels and gauge, the placeholder generator (empty stages whose clear and loss
// the test sets) and the counting drag controller.
void FillWithDoubles(FlowServices& services);
// Every slot a double.
std::shared_ptr<FlowServices> FlowServiceDoubles();
