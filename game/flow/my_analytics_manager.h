#pragma once
// The game's own analytics events, sent through the framework's hub to every backend. Every
// parameter goes as decimal text. The three challenge events have names of their own, so they can
// be told apart from each other and from the bonus-time start.
//
//   MyAnalyticsManager::Instance().SendSpinAgainEvent(2);   // "OnSpinAgain", SpinCount "2"
#include <string>

#include "game/services/game_analytics.h"
#include "game/framework/analytics/event_key.h"
#include "game/kit/singleton.h"

class MyAnalyticsManager final : public flow::IGameAnalytics, public QuillonUtilities::Singleton<MyAnalyticsManager> {
public:
    // "SkipStage" with StageID = the game manager's current level.
    void SendSkipStageEvent() override;
    // "PlayAgain" with StageID = the current level - 1.
    void SendPlayAgainEvent() override;
    void SendOnStartTripleTimeEvent() override;
    void SendOnEndTripleTimeEvent() override;
    void SendOnStartChallengeEvent(int id) override;
    void SendOnFailedChallengeEvent(int id) override;
    void SendOnClearChallengeEvent(int id) override;
    void SendSpinAgainEvent(int spinCount) override;

    using TextKey = VedazEvarav::Analytics::EventKey<std::string>;
    using PlainKey = VedazEvarav::Analytics::EventKey<>;
    const TextKey skipStageEventKey{"SkipStage", "StageID"};
    const TextKey playAgainStageEventKey{"PlayAgain", "StageID"};
    const PlainKey startTripleTimeEventKey{"OnStartTripleTime"};
    const PlainKey endTripleTimeEventKey{"OnEndTripleTime"};
    const TextKey startChallengeEventKey{"OnStartChallenge", "ID"};
    const TextKey failedChallengeEventKey{"OnFailedChallenge", "ID"};
    const TextKey clearChallengeEventKey{"OnClearChallenge", "ID"};
    const TextKey SpinAgainEventKey{"OnSpinAgain", "SpinCount"};

private:
    friend class QuillonUtilities::Singleton<MyAnalyticsManager>;
    MyAnalyticsManager() = default;
};
