#pragma once
// Starts the analytics backends once the player's tracking choice is known, offers the wait for
// the cloud services to be ready (the remote configuration waits on it), and forwards purchases
// and ad revenue to the attribution service. The backends are the local stand-ins of
// local_backends.h; their start-up is simulated as the real ones behave: the cloud services and
// the social SDK become ready some frames after they are asked to start, and a switch keeps any
// of them from ever becoming ready.
//
// A settings asset (content/settings/AnalyticsServices.json):
//   {"attributionAppToken": "...", "socialAppId": "...", "cloudReadyAfterFrames": 1,
//    "socialReadyAfterFrames": 10, "neverReady": ["cloud"], "pendingEventLimit": 100}
// joined to the run with Connect (scene, wall clock). Main thread, except where noted.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/initializable.h"
#include "engine/platform/settings_asset.h"
#include "game/framework/analytics/ad_revenue_report.h"
#include "game/framework/analytics/analytics_recorder.h"
#include "game/framework/analytics/local_backends.h"
#include "game/framework/remoteconfig/cloud_services.h"

namespace engine {
class Scene;
class WallClock;
}  // namespace engine

namespace VedazEvarav::Analytics {

class AnalyticsServices final : public engine::SettingsObject<AnalyticsServices>,
                                public engine::IInitializable,
                                public RemoteConfig::CloudReadiness {
public:
    static constexpr const char* kAssetName = "AnalyticsServices";
    static constexpr const char* DemoBundleId = "com.brisklane.demo";
    static constexpr const char* DemoAttributionAppToken = "d3m0app7oken";
    static constexpr const char* DemoSocialAppId = "1234567890123456";

    AnalyticsServices();
    ~AnalyticsServices() override;
    void Read(engine::SettingsReader& r);
    void Init() override { initialized_ = true; }
    bool IsInitialized() const override { return initialized_; }

    // Joins the run: waits are checked once per frame of `scene`, rows are stamped with its frame
    // and `clock`'s time. Both must outlive the connection; Disconnect (or a new Connect) ends it
    // and drops the waits.
    void Connect(engine::Scene& scene, engine::WallClock& clock);
    void Disconnect();
    bool IsConnected() const { return scene_ != nullptr; }

    void InitAttribution(bool active);
    void InitCloudAnalytics(bool active);
    void InitSocialAnalytics(bool active);
    bool IsAttributionInited() const { return isAttributionInited_; }
    bool IsCloudAnalyticsIniting() const { return isCloudAnalyticsIniting_; }
    bool IsCloudAnalyticsInited() const { return isCloudAnalyticsInited_; }

    // Runs `action` at once when the cloud services are ready, else on the first frame at which
    // they are. A missing action is ignored.
    void DoAfterCloudInited(std::function<void()> action);
    // `action(true)` as above; `action(false)` instead on the first frame at which `timeoutSeconds`
    // of game time (scaled) have passed since the call without them. The first check is made at
    // the call. A timeout of 0 or less waits without limit.
    void DoAfterCloudInited(std::function<void(bool)> action, double timeoutSeconds) override;

    void SetCloudUserPropertyAdNetwork(const std::string& name) { SetCloudUserProperty("ad_network", name); }
    void SetCloudUserPropertyFirstInstallVersion(const std::string& version) { SetCloudUserProperty("first_install_version", version); }
    // Set once the cloud services are ready.
    void SetCloudUserProperty(const std::string& property, const std::string& value);

    void SendPurchaseEvent(const PurchasedProduct& product);
    // Any thread: a report from another thread is handed to the main thread.
    void SendAdRevenueEvent(const AdRevenueReport& revenue);
    // The attribution service's conversion value is not used by this game.
    bool UpdateConversionValue(int /*type*/, int /*value*/) { return false; }

    static bool IsDemoBundleId();
    static bool IsDemoBundleId(std::string_view bundleId);
    // Release-build check of the settings (nothing calls it while the game runs).
    bool IsValid() const;
    bool IsValidSocialSettings() const;

    // Calls `step` once per frame from the next frame on while it returns true; before the run is
    // connected, from the first frame after Connect. Stops when the run is disconnected.
    void EachFrame(std::function<bool()> step);
    // Scaled game time of the connected scene (0 when none).
    double GameTime() const;
    // Whether this is the thread the run was connected on (before Connect: the thread that made
    // the services).
    bool IsMainThread() const;

    // The settings and the switches of the stand-ins (tests set them directly).
    std::string attributionAppToken;
    std::vector<std::string> socialAppIds{"7000000000000001"};
    int cloudReadyAfterFrames = 1;
    int socialReadyAfterFrames = 10;
    // Backends ("cloud", "social", "attribution") that never become ready in this run.
    std::vector<std::string> neverReady;
    int pendingEventLimit = 100;
    bool developmentBuild = false;

    bool KeepsNeverReady(std::string_view backend) const;

    AnalyticsRecorder& Recorder() { return recorder_; }
    LocalCloudAnalytics& Cloud() { return cloud_; }
    LocalAttributionSdk& AttributionSdk() { return attribution_; }
    LocalSocialSdk& Social() { return social_; }
    LocalEngineAnalytics& EngineAnalytics() { return engineAnalytics_; }

private:
    struct Waiter {
        std::function<void(bool)> action;
        double deadline;  // game time; negative: none
    };
    void StartWaiting();
    void RunWaiters();
    void AfterFrames(int frames, std::function<void()> action);

    bool initialized_ = false;
    bool isAttributionInited_ = false;
    bool isCloudAnalyticsIniting_ = false;
    bool isCloudAnalyticsInited_ = false;
    bool socialInitStarted_ = false;

    AnalyticsRecorder recorder_;
    LocalCloudAnalytics cloud_{recorder_};
    LocalAttributionSdk attribution_{recorder_};
    LocalSocialSdk social_{recorder_};
    LocalEngineAnalytics engineAnalytics_{recorder_};

    std::vector<Waiter> waiters_;
    bool waiting_ = false;
    std::vector<std::function<bool()>> stepsBeforeConnect_;
    engine::Scene* scene_ = nullptr;
    engine::WallClock* clock_ = nullptr;
    std::shared_ptr<int> life_;
    std::thread::id mainThread_;
};

}  // namespace VedazEvarav::Analytics
