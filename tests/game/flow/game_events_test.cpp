// The game's own analytics events: name, parameter and value as the backends receive them.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/analytics_store.h"
#include "game/flow/my_analytics_manager.h"
#include "game/framework/analytics/analytics_manager.h"
#include "game/framework/analytics/analytics_services.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

namespace an = VedazEvarav::Analytics;

// Runs the booted game with MyAnalyticsManager in place of the fixture's counting double, so a
// call on the game manager ends as a row in the engine's analytics store. Sent() turns those rows
// into text for comparison.
class GameEvents : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // Both are process-wide, so they are reset before and after a test to keep one test's
        // state out of the next.
        an::AnalyticsManager::ResetForTests();
        an::AnalyticsServices::ResetForTests();
        // The instance is a singleton, so the empty deleter keeps the shared pointer from
        // destroying it. It has to be set before Boot, which copies it into the services.
        analytics = std::shared_ptr<flow::IGameAnalytics>(&MyAnalyticsManager::Instance(), [](flow::IGameAnalytics*) {});
    }
    void TearDown() override {
        an::AnalyticsManager::ResetForTests();
        an::AnalyticsServices::ResetForTests();
    }
    // The engine's analytics takes every event at once: name and the text of its one parameter.
    std::vector<std::pair<std::string, std::string>> Sent() const {
        std::vector<std::pair<std::string, std::string>> sent;
        for (const auto& row : events.Rows("engine")) {
            // Only the first parameter is read, giving text such as "StageID=7". An event without
            // parameters gives an empty string instead of an out-of-range access.
            sent.emplace_back(row.name, row.parameters.empty() ? "" : row.parameters[0]["name"].get<std::string>() + "=" +
                                                                          row.parameters[0]["value"].get<std::string>());
        }
        return sent;
    }

    engine::AnalyticsStore events;
    // Declared after the store it refers to, so it is destroyed first.
    engine::AnalyticsStore::Installation eventsInstalled{events};
};

using SentList = std::vector<std::pair<std::string, std::string>>;

// The second boot replaces the scene but not the event store, so the skip from level 7 still leads
// the second list. The retry at level 1 reports 1 - 1 = 0.
TEST_F(GameEvents, ASkipReportsTheLevelAndARetryTheLevelBefore) {
    BootToTitle(7);
    StartPlaying();
    Manager().StageSkip();
    EXPECT_EQ(Sent(), (SentList{{"SkipStage", "StageID=7"}}));

    BootToTitle(1);
    StartPlaying();
    Manager().Retry();
    EXPECT_EQ(Sent(), (SentList{{"SkipStage", "StageID=7"}, {"PlayAgain", "StageID=0"}}));
}

// Needs no booted game: the sends go straight to the manager, and the list also pins their order.
TEST_F(GameEvents, EachEventHasItsOwnNameAndParameter) {
    MyAnalyticsManager& game = MyAnalyticsManager::Instance();
    game.SendOnStartTripleTimeEvent();
    game.SendOnEndTripleTimeEvent();
    game.SendOnStartChallengeEvent(3);
    game.SendOnFailedChallengeEvent(3);
    game.SendOnClearChallengeEvent(4);
    game.SendSpinAgainEvent(2);
    EXPECT_EQ(Sent(), (SentList{{"OnStartTripleTime", ""},
                            {"OnEndTripleTime", ""},
                            {"OnStartChallenge", "ID=3"},
                            {"OnFailedChallenge", "ID=3"},
                            {"OnClearChallenge", "ID=4"},
                            {"OnSpinAgain", "SpinCount=2"}}));
    // The last send also leaves a log line, with name and parameter joined by a comma.
    EXPECT_EQ(engine::Log::Captured().back().text, "AnalyticsEvent:OnSpinAgain, SpinCount=2");
}

}  // namespace
