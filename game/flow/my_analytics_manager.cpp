/*
 * Sends the game's own events to the shared analytics hub, pairing each method with its key from
 * the header. Level events first ask the game manager for its level through a local helper; the
 * others need only their argument, or nothing. Numbers become decimal text on the way. Nothing is
 * stored here.
 */
#include "game/flow/my_analytics_manager.h"

#include <optional>

#include "engine/core/log.h"
#include "game/flow/my_game_manager.h"
#include "game/framework/analytics/analytics_manager.h"

namespace {

using VedazEvarav::Analytics::AnalyticsManager;

// The level the game manager is on; none (logged) when there is no game manager.
std::optional<int> CurrentLevel() {
    if (!MyGameManager::HasInstance()) {
        engine::Log::Warning("MyAnalyticsManager: no game manager to read the level from; the event is not sent");
        return std::nullopt;
    }
    return MyGameManager::Instance()->CurrentLevel();
}

}  // namespace

void MyAnalyticsManager::SendSkipStageEvent() {
    // Tests whether a level was found, not its value, so level 0 would still be sent; with no game
    // manager the event is dropped.
    if (auto level = CurrentLevel()) AnalyticsManager::Instance().SendEvent(skipStageEventKey, std::to_string(*level));
}

void MyAnalyticsManager::SendPlayAgainEvent() {
    // The subtraction happens on the number before it becomes text: a current level of 8 is sent
    // as "7".
    if (auto level = CurrentLevel()) AnalyticsManager::Instance().SendEvent(playAgainStageEventKey, std::to_string(*level - 1));
}

void MyAnalyticsManager::SendOnStartTripleTimeEvent() { AnalyticsManager::Instance().SendEvent(startTripleTimeEventKey); }

void MyAnalyticsManager::SendOnEndTripleTimeEvent() { AnalyticsManager::Instance().SendEvent(endTripleTimeEventKey); }

void MyAnalyticsManager::SendOnStartChallengeEvent(int id) { AnalyticsManager::Instance().SendEvent(startChallengeEventKey, std::to_string(id)); }

void MyAnalyticsManager::SendOnFailedChallengeEvent(int id) {
    AnalyticsManager::Instance().SendEvent(failedChallengeEventKey, std::to_string(id));
}

void MyAnalyticsManager::SendOnClearChallengeEvent(int id) { AnalyticsManager::Instance().SendEvent(clearChallengeEventKey, std::to_string(id)); }

void MyAnalyticsManager::SendSpinAgainEvent(int spinCount) { AnalyticsManager::Instance().SendEvent(SpinAgainEventKey, std::to_string(spinCount)); }
