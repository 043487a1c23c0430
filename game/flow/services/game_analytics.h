#pragma once
// The game's own analytics events that the game flow sends. Each reads the level it reports from
// the game manager itself.
namespace flow {

class IGameAnalytics {
public:
    virtual ~IGameAnalytics() = default;
    virtual void SendSkipStageEvent() = 0;
    virtual void SendPlayAgainEvent() = 0;
};

// Until the game's analytics exist: the events are only counted.
class NoGameAnalyticsYet final : public IGameAnalytics {
public:
    void SendSkipStageEvent() override { ++skipStageEvents; }
    void SendPlayAgainEvent() override { ++playAgainEvents; }

    int skipStageEvents = 0;
    int playAgainEvents = 0;
};

}  // namespace flow
