#pragma once
// The game's own analytics events. The flow sends the stage skip and the retry (each reads the
// level it reports from the game manager itself); the bonus time, the challenge mode and the
// roulette send theirs with the number they report.
namespace flow {

class IGameAnalytics {
public:
    virtual ~IGameAnalytics() = default;
    virtual void SendSkipStageEvent() = 0;
    virtual void SendPlayAgainEvent() = 0;
    virtual void SendOnStartTripleTimeEvent() = 0;
    virtual void SendOnEndTripleTimeEvent() = 0;
    virtual void SendOnStartChallengeEvent(int id) = 0;
    virtual void SendOnFailedChallengeEvent(int id) = 0;
    virtual void SendOnClearChallengeEvent(int id) = 0;
    virtual void SendSpinAgainEvent(int spinCount) = 0;
};

}  // namespace flow
