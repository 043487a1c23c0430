#pragma once
// A mediation network of our own, standing in for the vendor's SDK (none runs on this machine):
// it initialises asynchronously, answers loads after a latency with a fill rate and failure
// reasons, keeps an is-ready state per ad unit, puts full-screen adverts on screen through a
// presenter (our interface draws them), pays a rewarded advert only when it was watched to the
// end, and reports revenue. Like a real SDK, every callback comes from its worker thread, never
// inside the call that caused it.
//
// Determinism: the worker only runs work that is due on the network's clock, and the main thread
// moves that clock once per frame with Advance(now), which returns once the worker has delivered
// everything due. So callbacks fall on the same frame on every machine, headless or in the window.
//
//   SimulatedMediationNetwork network(settings, seed);
//   network.SetCallbacks(callbacks);      // before Initialize
//   network.Initialize(sdkKey);
//   each frame: network.Advance(clock.NowUnixSeconds());
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/random_source.h"
#include "game/framework/ads/simulated/simulated_network_settings.h"

namespace VedazEvarav::Ads::Simulated {

// What the network tells about the advert that earned revenue.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string placement;
    std::string revenuePrecision;
    std::string adFormat;
    double revenue = 0.0;
};

enum class AdFormat { Banner, Interstitial, Rewarded };

// The SDK's callbacks; any may be empty. All are called on the network's worker thread.
struct NetworkCallbacks {
    std::function<void()> initialized;
    std::function<void(const std::string& unit)> bannerLoaded, bannerClicked;
    std::function<void(const std::string& unit, const std::string& message)> bannerLoadFailed;
    std::function<void(const std::string& unit, const AdInfo&)> bannerRevenuePaid;
    std::function<void(const std::string& unit)> interstitialLoaded, interstitialDisplayed, interstitialClicked, interstitialHidden;
    std::function<void(const std::string& unit, const std::string& message)> interstitialLoadFailed, interstitialDisplayFailed;
    std::function<void(const std::string& unit, const AdInfo&)> interstitialRevenuePaid;
    std::function<void(const std::string& unit)> rewardedLoaded, rewardedDisplayed, rewardedClicked, rewardedHidden;
    std::function<void(const std::string& unit, const std::string& message)> rewardedLoadFailed, rewardedDisplayFailed;
    std::function<void(const std::string& unit, const std::string& label, int amount)> rewardedReceivedReward;
    std::function<void(const std::string& unit, const AdInfo&)> rewardedRevenuePaid;
};

// A full-screen advert the presenter must put on screen (main thread).
struct SurfaceRequest {
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    float length = 0.0f;  // seconds of real time
    Viewer viewer = Viewer::Press;
    std::string networkName;
};

// Draws the network's adverts; called on the main thread from Advance.
class SurfacePresenter {
public:
    virtual ~SurfacePresenter() = default;
    virtual void OpenSurface(const SurfaceRequest& request) = 0;
    // Position codes as the SDK numbers them (see SdkBannerPosition).
    virtual void SetBanner(bool visible, int sdkPosition, const std::string& networkName) = 0;
};

class SimulatedMediationNetwork {
public:
    // The SDK's own position codes: top left 0, top centre 1, top right 2, centred 3, bottom left
    // 6, bottom centre 7, bottom right 8.
    static constexpr int kCentered = 3;

    SimulatedMediationNetwork(SimulatedNetworkSettings settings, std::uint64_t seed);
    // Stops the worker; nothing is called after this returns.
    ~SimulatedMediationNetwork();
    SimulatedMediationNetwork(const SimulatedMediationNetwork&) = delete;
    SimulatedMediationNetwork& operator=(const SimulatedMediationNetwork&) = delete;

    SimulatedNetworkSettings Settings() const;
    void SetSettings(const SimulatedNetworkSettings& settings);
    void SetCallbacks(NetworkCallbacks callbacks);
    void SetPresenter(SurfacePresenter* presenter);

    // --- the SDK's calls (main thread) ---
    // An empty key fails to initialise (logged); the network stays uninitialised.
    void Initialize(const std::string& sdkKey);
    bool IsInitialized() const;
    // The consent dialog's state as the SDK reports it (the settings' consentDialog).
    ConsentDialogState ConsentDialog() const;
    // The app's word that the user has consented; none until told.
    void SetHasUserConsent(bool consent);
    std::optional<bool> HasUserConsent() const;
    // Each call makes a banner view, as the SDK does, until DestroyBanner removes them all.
    void CreateBanner(const std::string& unit, int sdkPosition);
    int BannerViews() const;
    void SetBannerBackgroundColor(float r, float g, float b, float a);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    void DestroyBanner(const std::string& unit);
    void LoadInterstitial(const std::string& unit);
    bool IsInterstitialReady(const std::string& unit) const;
    void ShowInterstitial(const std::string& unit);
    void LoadRewardedAd(const std::string& unit);
    bool IsRewardedAdReady(const std::string& unit) const;
    void ShowRewardedAd(const std::string& unit);

    // The device's advertising identifier, answered on the worker after advertisingIdLatency: the
    // identifier, or an empty one and the error.
    void RequestAdvertisingId(std::function<void(const std::string& id, const std::string& error)> done);

    // --- the surface's answers (main thread) ---
    void CloseSurface(bool watchedToEnd);
    void ClickSurface();
    bool IsSurfaceOpen() const;

    // Main thread, once per frame: moves the network's clock to `nowSeconds` (never back), lets
    // the worker deliver what is due, then hands new surfaces and the banner to the presenter.
    void Advance(double nowSeconds);

private:
    struct Job {
        double due;
        std::uint64_t sequence;
        std::function<void()> run;
    };
    enum class UnitState { Empty, Loading, Ready, Showing };

    void Post(double delay, std::function<void()> run);  // under lock
    void WorkerLoop();
    // Runs the earliest due job with the lock let go meanwhile; false when none is due.
    bool RunNextDueJob(std::unique_lock<std::mutex>& lock);
    bool HasDueJob() const;
    AdInfo MakeInfo(const std::string& unit, AdFormat format) const;  // under lock
    void LoadFullScreen(const std::string& unit, AdFormat format);
    void ShowFullScreen(const std::string& unit, AdFormat format);
    bool Fills();  // worker, under lock

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    SimulatedNetworkSettings settings_;
    NetworkCallbacks callbacks_;
    SurfacePresenter* presenter_ = nullptr;
    engine::RandomSource random_;
    std::vector<Job> jobs_;
    std::uint64_t nextSequence_ = 0;
    double released_ = 0.0;       // the worker may run jobs due up to here
    bool clockStarted_ = false;
    std::uint64_t advanceGeneration_ = 0;
    std::uint64_t doneGeneration_ = 0;
    bool advancing_ = false;  // the main thread waits in Advance
    bool stopping_ = false;
    bool initialized_ = false;
    bool initializing_ = false;
    std::optional<bool> hasUserConsent_;
    std::map<std::string, UnitState> units_;
    // Full-screen: the one on screen, and the ones the presenter has yet to open.
    bool surfaceOpen_ = false;
    std::string surfaceUnit_;
    AdFormat surfaceFormat_ = AdFormat::Interstitial;
    std::vector<SurfaceRequest> toOpen_;
    // Banner: one view at a time.
    std::string bannerUnit_;
    int bannerPosition_ = 7;
    int bannerViews_ = 0;
    bool bannerCreated_ = false, bannerLoaded_ = false, bannerVisible_ = false, bannerDrawn_ = false;
    std::thread worker_;  // last: started when everything above exists
};

}  // namespace VedazEvarav::Ads::Simulated
