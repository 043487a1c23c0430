#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "ads_fixture.h"
#include "engine/platform/folders.h"
#include "game/framework/ads/conditions/condition_factory.h"
#include "game/framework/ads/encrypted_ad_data_store.h"
#include "game/persistence/encrypted_records.h"
#include "game/kit/application_status_detector.h"

namespace ads_test {
namespace {

using VedazEvarav::Conditions::ConditionFactory;

constexpr const char* kRemoveAds = "com.sparkwellgo.removeads";

// Every refusal, in the order the manager checks them: each row lifts the cause above it, so the
// first cause still present wins.
TEST_F(AdsFixture, PreChecksRefuseInOrderAndOnlyNotLoadedSendsItsEvent) {
    ScriptedAdapter& adapter = ConnectScripted(false);
    struct Row {
        const char* lift;
        Error interstitial;
        Error rewarded;
    };
    const Row rows[] = {
        {"nothing", Error::NotAvailable, Error::NotAvailable},
        {"available", Error::NotDecidedConsent, Error::NotDecidedConsent},
        // Removing ads stops interstitials only (the rewarded stop list is empty).
        {"consent", Error::SkippedByProduct, Error::SkippedByConditionToShow},
        {"product", Error::SkippedByConditionToShow, Error::SkippedByConditionToShow},
        {"condition", Error::NotInitedYet, Error::NotInitedYet},
        {"units", Error::NotInternetReachable, Error::NotInternetReachable},
        {"internet", Error::NotLoadedYet, Error::NotLoadedYet},
    };
    Manager().SetIsAvailable(false);
    consent.decided = false;
    purchases.owned = {kRemoveAds};
    Manager().SetConditionToShow("K", ConditionFactory::NonSatisfied());
    internet = false;
    for (const Row& row : rows) {
        const std::string lift = row.lift;
        SCOPED_TRACE("after lifting " + lift);
        if (lift == "available") Manager().SetIsAvailable(true);
        if (lift == "consent") consent.decided = true;
        if (lift == "product") purchases.owned.clear();
        if (lift == "condition") Manager().SetConditionToShow("K", ConditionFactory::Satisfied());
        if (lift == "units") Manager().InitAdUnits();
        if (lift == "internet") internet = true;
        std::vector<Error> got;
        Manager().ShowInterstitialWithKey("K", [] { ADD_FAILURE() << "no interstitial may show"; }, [&](Error e) { got.push_back(e); });
        Manager().ShowRewardBasedVideoWithKey("K", [](AdReward) { ADD_FAILURE() << "no reward may come"; }, [&](Error e) { got.push_back(e); });
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0], row.interstitial);
        EXPECT_EQ(got[1], row.rewarded);
    }
    EXPECT_GT(consent.inits, 0);
    EXPECT_EQ(analytics.Count("ad_interstitial_notloaded"), 1);
    EXPECT_EQ(analytics.Count("ad_reward_notloaded"), 1);
    // Without a failure callback a rewarded ad that is not loaded says nothing at all.
    Manager().ShowRewardBasedVideoWithKey("K", {}, {});
    EXPECT_EQ(analytics.Count("ad_reward_notloaded"), 1);
    EXPECT_TRUE(adapter.calls.empty() || adapter.calls.front().what != "ShowInterstitial");
}

// Interstitial, rewarded and banner loads queued at once go out one per 5 s of scaled time,
// the highest priority first; a stopped game time serves none.
TEST_F(AdsFixture, QueuedLoadsAreServedByPriorityFiveSecondsApartAndNotWhileTimeStands) {
    ScriptedAdapter& adapter = ConnectScripted();
    EXPECT_EQ(Manager().QueuedLoads(), 3u);
    scene->Time().timeScale = 0.0f;
    Seconds(20);
    EXPECT_TRUE(adapter.calls.empty());
    scene->Time().timeScale = 1.0f;
    const std::int64_t start = scene->Time().frameCount;
    Seconds(16);
    ASSERT_EQ(adapter.calls.size(), 3u);
    EXPECT_EQ(adapter.calls[0].what, "LoadRewardedAd");
    EXPECT_EQ(adapter.calls[1].what, "LoadInterstitial");
    EXPECT_EQ(adapter.calls[2].what, "LoadBanner");
    EXPECT_NEAR(static_cast<double>(adapter.calls[0].frame - start), 300, 1);
    EXPECT_EQ(adapter.calls[1].frame - adapter.calls[0].frame, 300);
    EXPECT_EQ(adapter.calls[2].frame - adapter.calls[1].frame, 300);
    EXPECT_EQ(analytics.Count("ad_reward_starttoload"), 1);
    EXPECT_EQ(analytics.Count("ad_interstitial_starttoload"), 1);
}

// A showing's answers come off the SDK's thread; the caller hears of them on the main thread, once.
TEST_F(AdsFixture, EveryShowCallsOneCallbackOnceOnTheMainThread) {
    ScriptedAdapter& adapter = ConnectScripted();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread([&] {
        adapter.EmitInterstitialLoaded("i");
        adapter.EmitRewardedAdLoaded("r");
    }).join();
    EXPECT_FALSE(Manager().IsInterstitialLoaded() && analytics.Count("ad_interstitial_start") > 0);
    Frames(1);
    std::vector<std::string> heard;
    std::vector<std::thread::id> threads;
    Manager().ShowInterstitialWithKey(
        "K", [&] { heard.push_back("success"), threads.push_back(std::this_thread::get_id()); },
        [&](Error e) { heard.push_back("failure " + ToString(e)), threads.push_back(std::this_thread::get_id()); });
    // A second show while it plays fails at once on its own callback; the first keeps its own.
    std::vector<Error> second;
    Manager().ShowRewardBasedVideoWithKey("R", [](AdReward) { ADD_FAILURE(); }, [&](Error e) { second.push_back(e); });
    EXPECT_EQ(second, std::vector<Error>{Error::FailedToPlay});
    std::thread([&] {
        adapter.EmitInterstitialShown("i");
        adapter.EmitInterstitialHidden("i");
        adapter.EmitInterstitialHidden("i");  // a stray second report
    }).join();
    EXPECT_TRUE(heard.empty());  // nothing inside the SDK's thread
    Frames(3);
    EXPECT_EQ(heard, std::vector<std::string>{"success"});
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads[0], mainThread);
    EXPECT_EQ(analytics.Count("ad_interstitial_end"), 1);
}

// Closed before the reward: SkippedByUser, no payout, and "ad_watch_all" false. A reward that
// arrives after its showing ended does not pay for the next one.
TEST_F(AdsFixture, RewardedClosedEarlyIsSkippedAndALateRewardNeverPaysTheNextShowing) {
    ScriptedAdapter& adapter = ConnectScripted();
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing + 1));
        adapter.EmitRewardedAdLoaded("r");
        Frames(1);
        std::vector<Error> failures;
        Manager().ShowRewardBasedVideoWithKey("SkipLevel", [](AdReward) { ADD_FAILURE() << "paid without a reward"; },
                                              [&](Error e) { failures.push_back(e); });
        adapter.EmitRewardedAdShown("r");
        adapter.EmitRewardedAdHidden("r");
        if (showing == 0) adapter.EmitReward(1);  // late: after the close
        Frames(2);
        EXPECT_EQ(failures, std::vector<Error>{Error::SkippedByUser});
    }
    int watchedAll = 0;
    for (const auto& e : analytics.events) {
        if (e.name == "ad_reward_end") watchedAll += e.parameters.at("ad_watch_all") == "true";
    }
    EXPECT_EQ(watchedAll, 0);
    EXPECT_FALSE(Manager().GetTimeSpanFromLastRewardSuccess().has_value());

    adapter.EmitRewardedAdLoaded("r");
    Frames(1);
    std::vector<float> paid;
    Manager().ShowRewardBasedVideoWithKey("SkipLevel", [&](AdReward r) { paid.push_back(r.Amount); }, [](Error) { ADD_FAILURE(); });
    adapter.EmitRewardedAdShown("r");
    adapter.EmitReward(3);
    adapter.EmitRewardedAdHidden("r");
    Frames(2);
    EXPECT_EQ(paid, std::vector<float>{3.0f});
    EXPECT_TRUE(Manager().GetTimeSpanFromLastRewardSuccess().has_value());
}

// The fifth lifetime impression, interstitials and rewarded together, is reported once: also when
// the count was reached across a restart, and never again at the sixth.
TEST_F(AdsFixture, FifthLifetimeImpressionIsReportedOnceAcrossARestart) {
    auto impressions = [&](int interstitials, int rewarded) {
        ScriptedAdapter& adapter = ConnectScripted();
        for (int i = 0; i < interstitials + rewarded; ++i) {
            const bool isInterstitial = i < interstitials;
            isInterstitial ? adapter.EmitInterstitialLoaded("i") : adapter.EmitRewardedAdLoaded("r");
            Frames(1);
            if (isInterstitial) {
                Manager().ShowInterstitialWithKey("", {}, {});
                adapter.EmitInterstitialHidden("i");
            } else {
                Manager().ShowRewardBasedVideoWithKey("", {}, {});
                adapter.EmitRewardedAdShown("r");
                adapter.EmitRewardedAdHidden("r");
            }
            Frames(1);
        }
    };
    impressions(2, 1);
    EXPECT_EQ(analytics.Count("ad_impression_5_times"), 0);
    AdManager::ResetForTests();  // the app closes; the counters stay in the store
    impressions(1, 2);
    EXPECT_EQ(analytics.Count("ad_impression_5_times"), 1);
    EXPECT_EQ(Manager().GetTotalImpressionsOfInterstitials(), 3);
    EXPECT_EQ(Manager().GetTotalImpressionsOfRewardedVideos(), 3);
}

// A stored record that is not one starts the counters from zero, with a warning.
TEST_F(AdsFixture, UnreadableStoredCountersStartFromZero) {
    store.values[AdManager::AdDataKey] = "{\"TotalImpressionsOfInterstitials\": \"many\"}";
    ConnectScripted();
    EXPECT_EQ(Manager().GetTotalImpressionsOfInterstitials(), 0);
    EXPECT_EQ(Manager().GetTotalImpressionsOfRewardedVideos(), 0);
}

// The counters in the enciphered preferences of a save folder: a record an earlier build kept in
// the clear is taken over, the file then holds nothing in the clear, and the next run reads it.
TEST_F(AdsFixture, TheCountersAreKeptEncipheredAndAPlainRecordOfAnEarlierBuildIsTakenOver) {
    const std::filesystem::path folder = *engine::MakeTemporaryFolder("wattway-addata-");
    auto prefs = [&folder] {
        std::ifstream in(folder / engine::PreferenceStore::kFileName);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    {
        engine::PreferenceStore old(folder);
        old.SetString(AdManager::AdDataKey, R"({"TotalImpressionsOfInterstitials":3,"TotalImpressionsOfRewardedVideos":1})");
    }
    auto run = [&](const std::function<void()>& body) {
        engine::PreferenceStore prefsStore(folder);
        engine::PreferenceStore::Installation installed(prefsStore);
        EncryptedAdDataStore encrypted;
        AdManager::Services s = BaseServices();
        s.dataStore = &encrypted;
        s.makeAdapter = [this](const AdMediationConfig&) {
            auto adapter = std::make_unique<ScriptedAdapter>(*scene);
            scripted = adapter.get();
            return adapter;
        };
        Manager().Connect(*scene, clock, std::move(s));
        body();
        AdManager::ResetForTests();
    };
    run([&] {
        EXPECT_EQ(Manager().GetTotalImpressionsOfInterstitials(), 3);
        scripted->EmitInterstitialLoaded("i");
        Frames(1);
        Manager().ShowInterstitialWithKey("", {}, {});
        scripted->EmitInterstitialHidden("i");
        Frames(1);
        EXPECT_EQ(analytics.Count("ad_impression_5_times"), 1) << "the plain record's impressions count";
    });
    const std::string file = prefs();
    for (const char* plain : {"AdData", "TotalImpressions"}) EXPECT_EQ(file.find(plain), std::string::npos) << plain << " in " << file;
    run([&] { EXPECT_EQ(Manager().GetTotalImpressionsOfInterstitials(), 4); });

    // A record that deciphers but is no AdData goes aside; the counters start from zero.
    {
        engine::PreferenceStore prefsStore(folder);
        engine::PreferenceStore::Installation installed(prefsStore);
        VedazEvarav::IOUtility::EncryptedRecords::Save(AdManager::AdDataKey, "[1, 2]");
    }
    run([&] { EXPECT_EQ(Manager().GetTotalImpressionsOfInterstitials(), 0); });
    EXPECT_TRUE(std::filesystem::exists(folder / "AdData.broken-1"));
    EXPECT_TRUE(engine::Log::Contains("it is not an ad counter record"));
    std::filesystem::remove_all(folder);
}

// A suspension moves the last interstitial back by its length, so the pacing sees it that much older.
TEST_F(AdsFixture, ASuspensionAgesTheLastInterstitialByItsLength) {
    ScriptedAdapter& adapter = ConnectScripted();
    EXPECT_FALSE(Manager().GetTimeSpanFromLastInterstitial().has_value());
    adapter.EmitInterstitialLoaded("i");
    Frames(1);
    Manager().ShowInterstitialWithKey("", {}, {});
    adapter.EmitInterstitialHidden("i");
    Frames(1);
    VedazEvarav::ApplicationStatusDetector::NotifySuspend();
    clock.Advance(600.0);
    VedazEvarav::ApplicationStatusDetector::NotifyResume();
    const auto elapsed = Manager().GetTimeSpanFromLastInterstitial();
    ASSERT_TRUE(elapsed.has_value());
    EXPECT_NEAR(static_cast<double>(*elapsed) / 1e7, 1200.0, 0.1);
    VedazEvarav::ApplicationStatusDetector::ResetStatus();
}

}  // namespace
}  // namespace ads_test
