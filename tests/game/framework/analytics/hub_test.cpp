// The hub: every adapter gets every event, a failing one does not stop the rest, and calls from
// other threads are handed to the main thread.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "game/framework/analytics/analytics_manager.h"
#include "game/framework/analytics/default_event_keys.h"
#include "game/framework/analytics/in_game_item_logger.h"
#include "tests/game/framework/analytics/analytics_run.h"

namespace wattway_test {
namespace {

// Records what reached it, and on which thread and frame.
class RecordingAdapter final : public an::AnalyticsAdapter {
public:
    explicit RecordingAdapter(bool result, bool throws = false) : result_(result), throws_(throws) {}
    bool DoSendEvent(const an::IEventKey& key, std::vector<an::EventParameterValue> parameters) override {
        // Throws before anything is recorded, so the lists of a throwing adapter stay empty.
        if (throws_) throw std::runtime_error("backend down");
        names.push_back(key.EventName());
        values.push_back(std::move(parameters));
        threads.push_back(std::this_thread::get_id());
        return result_;
    }
    // The hub puts this name in its failure log, where the test below looks for it.
    std::string_view TypeName() const override { return throws_ ? "ThrowingAdapter" : "RecordingAdapter"; }

    // The three lists grow together, so the same index in each refers to the same event.
    std::vector<std::string> names;
    std::vector<std::vector<an::EventParameterValue>> values;
    std::vector<std::thread::id> threads;

private:
    bool result_;
    bool throws_;
};

// The raw pointers only borrow the adapters, which belong to the hub, and are valid as long as the
// hub lives.
struct Hub {
    RecordingAdapter* first;
    RecordingAdapter* second;
    std::unique_ptr<an::AnalyticsManager> hub;
};

Hub MakeHub(bool firstThrows, bool firstResult, bool secondResult) {
    auto first = std::make_unique<RecordingAdapter>(firstResult, firstThrows);
    auto second = std::make_unique<RecordingAdapter>(secondResult);
    // The pointers must be taken before the moves below, which leave both unique_ptrs empty.
    Hub h{first.get(), second.get(), nullptr};
    std::vector<std::unique_ptr<an::AnalyticsAdapter>> adapters;
    adapters.push_back(std::move(first));
    adapters.push_back(std::move(second));
    h.hub = std::make_unique<an::AnalyticsManager>(std::move(adapters));
    return h;
}

TEST(AnalyticsManager, AFailingAdapterDoesNotStopTheNext) {
    AnalyticsRun run;
    Hub h = MakeHub(true, true, false);
    const an::EventKey<std::string> key("skin_change", "skin_id");
    // The first adapter throws and the second returns false, so nobody took the event and the hub
    // answers false. The exception does not reach the caller.
    EXPECT_FALSE(h.hub->SendEvent(key, std::string("plug_3")));
    ASSERT_EQ(h.second->names.size(), 1u);
    EXPECT_EQ(std::get<std::string>(h.second->values[0][0]), "plug_3");
    EXPECT_EQ(CountLog("Fail to send event:skin_change @ ThrowingAdapter"), 1);
    EXPECT_EQ(CountLog("backend down"), 1);

    // Here the first adapter returns false and the second true. One success is enough for the hub
    // to answer true.
    Hub sends = MakeHub(false, false, true);
    EXPECT_TRUE(sends.hub->SendEvent(key, std::string("plug_3")));
}

TEST(AnalyticsManager, EventsFromAnotherThreadRunOnTheMainThreadOnALaterFrame) {
    AnalyticsRun run;
    Hub h = MakeHub(false, true, true);
    run.Step();
    std::thread worker([&] {
        // The factory key dies with this scope, before the main thread sends it.
        h.hub->SendEvent(an::DefaultEventKeys::CreateGetAnyItemEventKey("gem"), std::string("red"), 2);
    });
    // Joining first means the worker's call has finished, so an empty list shows that the event is
    // waiting for a frame. It also keeps the two threads from touching the lists at the same time.
    worker.join();
    EXPECT_TRUE(h.second->names.empty());
    run.Step(2);
    ASSERT_EQ(h.second->names, std::vector<std::string>{"gem_get"});
    EXPECT_EQ(h.second->threads[0], std::this_thread::get_id());
    // The key was built from "gem" and is already destroyed, yet its name and both values arrive:
    // what is queued does not depend on the caller's key object.
    EXPECT_EQ(std::get<std::int32_t>(h.second->values[0][1]), 2);
}

TEST(AnalyticsManager, AdRevenueFromAnotherThreadIsReportedOnTheMainThread) {
    AnalyticsRun run;
    run.Services().cloudReadyAfterFrames = 1;
    an::AnalyticsManager::Instance().Activate(true);
    // Gets the cloud started before the event is sent. Otherwise the empty result below could come
    // from the wait for readiness and not from the hand-over between threads.
    run.Step(2);
    std::thread network([] {
        an::AnalyticsManager::Instance().SendAdRevenueEvent({0.25, "USD", "Interstitial", "localnet", "unit-1", "GameOver"});
    });
    network.join();
    EXPECT_TRUE(run.Rows("cloud").empty());
    run.Step(2);
    const auto cloud = run.Rows("cloud");
    ASSERT_EQ(cloud.size(), 1u);
    EXPECT_EQ(cloud[0].name, "ad_revenue_paid");
    EXPECT_EQ(cloud[0].parameters[0]["value"], 0.25);
    EXPECT_EQ(cloud[0].parameters[2]["value"], "Interstitial");
}

TEST(AnalyticsManager, AdRevenueReachesTheAttributionServiceOnlyAsItsOwnReport) {
    AnalyticsRun run;
    // The table lists the revenue event, yet the adapter's filter keeps it out.
    an::AttributionEventManager::Instance().attributionEvents.push_back({"ad_revenue_paid", "rev01", false});
    an::AnalyticsManager& hub = an::AnalyticsManager::Instance();
    hub.Activate(true);
    run.Step(40);
    // Starting up may write rows of its own, so the count is taken only after 40 frames and
    // compared with itself.
    const std::int64_t before = run.store.RowCount();
    hub.SendAdRevenueEvent({0.0, "USD", "Banner", "localnet", "unit-b", ""});
    run.Step();
    EXPECT_EQ(run.store.RowCount(), before) << "revenue 0 reports nothing";

    hub.SendAdRevenueEvent({0.5, "USD", "Rewarded", "localnet", "unit-r", "GetCoin"});
    run.Step();
    // The attribution service has just its own revenue report. The ordinary ad_revenue_paid event
    // goes to the cloud and the engine.
    EXPECT_EQ(run.Names("attribution"), std::vector<std::string>{"ad_revenue:ad_mediation"});
    EXPECT_EQ(run.Names("cloud"), std::vector<std::string>{"ad_revenue_paid"});
    EXPECT_EQ(run.Names("engine"), std::vector<std::string>{"ad_revenue_paid"});
}

TEST(InGameItemLogger, ReportsGainsAndSpendings) {
    AnalyticsRun run;
    an::InGameItemLogger& logger = an::InGameItemLogger::Instance();
    logger.ConsumeItem("skin", "plug_2", 3);
    logger.GetItem("skin", "plug_2", 0);
    logger.GetSkin("phone_1");
    // Three calls leave two rows, because a gain of quantity 0 is not reported. The test itself
    // does not activate the hub, and the engine backend records the events all the same.
    const auto rows = run.Rows("engine");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "skin_consume");
    EXPECT_EQ(rows[0].parameters[1]["name"], "quantity");
    // Spending is reported as a negative quantity: 3 consumed becomes -3.
    EXPECT_EQ(rows[0].parameters[1]["value"], -3);
    EXPECT_EQ(rows[1].name, "skin_get");
    EXPECT_EQ(rows[1].parameters[0]["name"], "skin_id");
}

}  // namespace
}  // namespace wattway_test
