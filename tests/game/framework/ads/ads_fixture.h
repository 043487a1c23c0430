/*
 * Supplies the parts the ad manager needs as in-memory fakes and steps them with a scene and a
 * virtual clock. A test sets the fakes, connects the manager through ConnectScripted or
 * ConnectSimulated, runs frames and reads what the recorders collected. The manager gets plain
 * pointers to the fixture's members and callbacks that capture the fixture, so it has to be reset
 * before they go away. Clock and scene advance together in Frames, which keeps time measured by
 * either in step.
 */
#pragma once
// The run's ad manager in a scene stepped frame by frame on a virtual clock, over either a
// scripted adapter (answers when the test says) or the simulated network with its worker thread.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/wall_clock.h"
#include "game/framework/ads/ad_manager.h"
#include "game/framework/ads/mediation_sdk_ad_mediation.h"
#include "game/framework/ads/simulated/simulated_network_screen.h"
#include "game/kit/main_thread_action_container.h"

namespace ads_test {

using namespace VedazEvarav::Ads;

// The player's counters, in memory, set by the test.
class MemoryUserData final : public AdUserData {
public:
    // Without an argument there is no first login at all, which callers must treat differently
    // from a login at time zero.
    explicit MemoryUserData(std::optional<double> firstLogin = std::nullopt) : firstLogin_(firstLogin) {}
    std::int32_t GetTotalGames() const override { return totalGames; }
    std::int32_t GetGamesSinceOpen() const override { return gamesSinceOpen; }
    std::optional<double> FirstLoginUnixSeconds() const override { return firstLogin_; }
    // Returns the count after the increment, so the first call gives 1.
    std::int32_t IncrementInterstitialCount() override { return ++interstitialCount; }
    std::int32_t IncrementRewardCount() override { return ++rewardCount; }
    bool ConversionValueIsAdImpressions() const override { return conversionIsAdImpressions; }

    std::int32_t totalGames = 0;
    std::int32_t gamesSinceOpen = 0;
    std::int32_t interstitialCount = 0;
    std::int32_t rewardCount = 0;
    bool conversionIsAdImpressions = false;

private:
    std::optional<double> firstLogin_;
};

// Every event the manager sends, in order.
class RecordingAnalytics final : public AdAnalytics {
public:
    struct Event {
        std::string name;
        Parameters parameters;
    };
    void SendEvent(const std::string& name, const Parameters& parameters) override { events.push_back({name, parameters}); }
    void SendAdRevenueEvent(const AdRevenue& revenue) override { revenues.push_back(revenue); }
    void UpdateConversionValue(std::int32_t type, std::int32_t value) override { conversionValues.emplace_back(type, value); }
    int Count(const std::string& name) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise; only the exact event name counts.
        for (const Event& e : events) n += e.name == name;
        return n;
    }

    std::vector<Event> events;
    std::vector<AdRevenue> revenues;
    std::vector<std::pair<std::int32_t, std::int32_t>> conversionValues;
};

// An adapter whose SDK is the test: each call is recorded with its frame, and the test raises the
// SDK's answers (on any thread) through the Emit functions.
class ScriptedAdapter final : public AdMediation {
public:
    // The letters are the unit ids for banner, interstitial and rewarded video; tests pass the
    // same "i" and "r" when they raise answers.
    explicit ScriptedAdapter(engine::Scene& scene) : AdMediation(AdMediationType::MediationSdk, AdPlatform::Android, "b", "i", "r"), scene_(scene) {}
    struct Call {
        std::string what;
        std::int64_t frame;
    };
    void LoadBanner(AdPosition) override { Record("LoadBanner"); }
    void LoadInterstitial() override { Record("LoadInterstitial"); }
    void LoadRewardedAd() override { Record("LoadRewardedAd"); }
    // Only records the call. The showing stays open until the test raises the shown and hidden
    // answers itself.
    void ShowInterstitial() override { Record("ShowInterstitial"); }
    void ShowRewardedAd() override { Record("ShowRewardedAd"); }

    using AdMediation::EmitInterstitialHidden;
    using AdMediation::EmitInterstitialLoaded;
    using AdMediation::EmitInterstitialShown;
    using AdMediation::EmitRewardedAdHidden;
    using AdMediation::EmitRewardedAdLoaded;
    using AdMediation::EmitRewardedAdShown;
    // Raises the event directly with a fixed currency name, so a test chooses only the amount and
    // the moment, even after the ad was hidden.
    void EmitReward(float amount) { OnRewardedAdReceivedReward.Raise("r", AdReward{"coin", amount}); }

    std::vector<Call> calls;

private:
    // The frame number lets a test measure spacing: two calls 5 s apart differ by 300 frames.
    void Record(const char* what) { calls.push_back({what, scene_.Time().frameCount}); }
    // Not owned: the scene must live at least as long as the adapter.
    engine::Scene& scene_;
};

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Log::ClearCapture();
        // The manager is a process-wide instance, so whatever an earlier test left in it is
        // dropped before the new scene exists.
        AdManager::ResetForTests();
        scene = std::make_unique<engine::Scene>(3);
        scene->MakeActive();
        // Touched here, on the test's own thread and with the scene active, so that its first use
        // does not come from a worker thread.
        VedazEvarav::MainThreadActionContainer::Instance();
    }
    void TearDown() override {
        // The order matters: the manager goes first because its adapter refers to the network and
        // the scene, then the screen lets go of the network, then the network and finally the
        // scene are destroyed.
        AdManager::ResetForTests();
        if (screen) screen->Unbind();
        network.reset();
        scene.reset();
    }

    // The manager over a scripted adapter; `startUnits` as the consent part would.
    ScriptedAdapter& ConnectScripted(bool startUnits = true) {
        AdManager::Services s = BaseServices();
        s.startsAdUnits = startUnits;
        s.makeAdapter = [this](const AdMediationConfig&) {
            auto adapter = std::make_unique<ScriptedAdapter>(*scene);
            // The manager takes ownership of the adapter; this plain pointer is valid only as long
            // as the manager keeps it, and the next connect replaces it.
            scripted = adapter.get();
            return adapter;
        };
        Manager().Connect(*scene, clock, std::move(s));
        // The factory must have run before the return below dereferences `scripted`, so the
        // mediation is started by hand when the ad units are held back.
        if (!startUnits) Manager().InitAdMediation();
        return *scripted;
    }

    // The manager over the simulated network (a real worker thread).
    void ConnectSimulated(Simulated::SimulatedNetworkSettings settings) {
        // Network, then screen, then manager: the screen is built on the network, and the adapter
        // made during Connect refers to it too.
        network = std::make_unique<Simulated::SimulatedMediationNetwork>(settings, 5);
        screen = &Simulated::SimulatedNetworkScreen::Create(*scene, *network, clock);
        AdManager::Services s = BaseServices();
        s.makeAdapter = [this](const AdMediationConfig& c) {
            return std::make_unique<MediationSdkAdMediation>(*network, c.platform, c.bannerId, c.interstitialId, c.rewardedVideoId);
        };
        Manager().Connect(*scene, clock, std::move(s));
    }

    // Everything except the adapter factory, which the caller adds. The pointers lead to fixture
    // members, so a test can change a fake after Connect and the manager sees it.
    AdManager::Services BaseServices() {
        AdManager::Services s;
        s.consent = &consent;
        s.purchases = &purchases;
        s.userData = &userData;
        s.analytics = &analytics;
        s.dataStore = &store;
        // Reads the flag at each call, so switching `internet` in mid-test takes effect at once.
        s.internetReachable = [this] { return internet; };
        s.observer = [this](const AdActivity& a) { activities.push_back(a); };
        return s;
    }

    AdManager& Manager() { return AdManager::Instance(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the frame runs, so code inside the frame already sees the new
            // time.
            clock.Advance(engine::FrameTime::kFrameSeconds);
            scene->RunFrame();
        }
    }
    // Adding 0.5 rounds to the nearest frame: 0.26 s is 15.6 frames and runs 16, while 0.24 s is
    // 14.4 and runs 14.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    // The ad data store, kept across a manager's restart.
    class MemoryStore final : public AdDataStore {
    public:
        // An absent key gives nullopt, which stays distinct from a stored empty text.
        std::optional<std::string> Load(const std::string& key) override {
            auto it = values.find(key);
            return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
        }
        void Save(const std::string& key, const std::string& text) override { values[key] = text; }
        void Delete(const std::string& key) override { values.erase(key); }
        // Open to the tests, so one can plant a malformed record before the manager connects.
        std::map<std::string, std::string> values;
    };

    std::unique_ptr<engine::Scene> scene;
    engine::VirtualClock clock;
    ConsentStandIn consent;
    NoPurchasesStandIn purchases;
    // Gives the player a first login at the clock's default start time instead of none.
    MemoryUserData userData{engine::VirtualClock::kDefaultStart};
    RecordingAnalytics analytics;
    MemoryStore store;
    bool internet = true;
    std::vector<AdActivity> activities;
    ScriptedAdapter* scripted = nullptr;
    std::unique_ptr<Simulated::SimulatedMediationNetwork> network;
    // Set only by ConnectSimulated, hence the null check in TearDown.
    Simulated::SimulatedNetworkScreen* screen = nullptr;
};

}  // namespace ads_test
