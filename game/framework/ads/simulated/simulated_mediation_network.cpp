/*
 * Imitates an advert network: load and show requests queue jobs that later answer through the
 * registered callbacks. Time moves only in Advance, which lets a worker thread run the due jobs
 * while it waits, or runs them itself where there are no threads. One mutex guards the shared
 * state; jobs copy what they need under it and call out after releasing it, so a callback may call
 * the network again. Surfaces and banner changes are handed to the presenter at the end of
 * Advance, on the calling thread.
 */
#include "game/framework/ads/simulated/simulated_mediation_network.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/threads.h"

namespace VedazEvarav::Ads::Simulated {
namespace {

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "BANNER";
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
    }
    return "INTER";
}

}  // namespace

// The worker starts in the constructor body, when the members are already initialised, because
// WorkerLoop locks mutex_ and reads the state straight away.
SimulatedMediationNetwork::SimulatedMediationNetwork(SimulatedNetworkSettings settings, std::uint64_t seed)
    : settings_(std::move(settings)), random_(seed) {
    // Without threads (the web build) Advance runs the due work itself, in the same order.
    if constexpr (engine::kThreadsAvailable) worker_ = std::thread([this] { WorkerLoop(); });
}

// A job already running is finished first; jobs still queued are dropped without an answer.
SimulatedMediationNetwork::~SimulatedMediationNetwork() {
    {
        // Setting the flag under the lock keeps the worker from testing it, missing the
        // notification and then sleeping for good.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    idle_.notify_all();
    if (worker_.joinable()) worker_.join();
}

SimulatedNetworkSettings SimulatedMediationNetwork::Settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void SimulatedMediationNetwork::SetSettings(const SimulatedNetworkSettings& settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
}

// Replaces the whole set. Jobs look up these callbacks when they run, not when they are posted, so
// an empty set also silences answers already queued.
void SimulatedMediationNetwork::SetCallbacks(NetworkCallbacks callbacks) {
    std::lock_guard lock(mutex_);
    callbacks_ = std::move(callbacks);
}

// bannerDrawn_ records what the presenter was last told. Resetting it makes the next Advance
// announce a visible banner to the new presenter.
void SimulatedMediationNetwork::SetPresenter(SurfacePresenter* presenter) {
    std::lock_guard lock(mutex_);
    presenter_ = presenter;
    bannerDrawn_ = false;
}

// The caller must hold mutex_. Before the first Advance there is no clock, so the due time is only
// the delay; afterwards, with released_ at 20.0, a delay of 0.5 is due at 20.5.
void SimulatedMediationNetwork::Post(double delay, std::function<void()> run) {
    jobs_.push_back({(clockStarted_ ? released_ : 0.0) + delay, nextSequence_++, std::move(run)});
    wake_.notify_one();
}

bool SimulatedMediationNetwork::HasDueJob() const {
    if (!clockStarted_) return false;
    return std::any_of(jobs_.begin(), jobs_.end(), [this](const Job& j) { return j.due <= released_; });
}

void SimulatedMediationNetwork::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Work runs only while the main thread waits in Advance, so answers fall on the same frame
        // on every machine and never race the main thread's own calls.
        wake_.wait(lock, [this] { return stopping_ || (advancing_ && (HasDueJob() || doneGeneration_ != advanceGeneration_)); });
        if (stopping_) return;
        if (RunNextDueJob(lock)) continue;
        // Nothing due is left, including jobs that callbacks posted without delay. Matching the
        // generations releases the waiting Advance, even one that had no job to run.
        doneGeneration_ = advanceGeneration_;
        advancing_ = false;
        idle_.notify_all();
    }
}

// Enters and returns with the lock held, but runs the job unlocked. With released_ at 5.0 and jobs
// due at 4.8 (sequence 7), 4.8 (sequence 3) and 5.2 (sequence 1), sequence 3 runs and the 5.2 job
// waits for a later Advance.
bool SimulatedMediationNetwork::RunNextDueJob(std::unique_lock<std::mutex>& lock) {
    if (!HasDueJob()) return false;
    // Earliest due first; equal times in the order posted.
    auto next = std::min_element(jobs_.begin(), jobs_.end(), [this](const Job& a, const Job& b) {
        const bool aDue = a.due <= released_, bDue = b.due <= released_;
        if (aDue != bDue) return aDue;
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    // The job is taken out before unlocking, because its callback may post another job and so
    // invalidate the iterator.
    Job job = std::move(*next);
    jobs_.erase(next);
    lock.unlock();
    job.run();
    lock.lock();
    return true;
}

// With threads, a callback must not call this: it runs on the worker, which would then wait for
// itself.
void SimulatedMediationNetwork::Advance(double nowSeconds) {
    std::vector<SurfaceRequest> toOpen;
    SurfacePresenter* presenter = nullptr;
    bool bannerChanged = false, bannerDrawn = false;
    int bannerPosition = 0;
    std::string networkName;
    {
        std::unique_lock lock(mutex_);
        // Jobs posted before the first call hold only their delay, so the start time is added
        // once: a delay of 0.5 with nowSeconds at 12.0 becomes due at 12.5.
        if (!clockStarted_) {
            clockStarted_ = true;
            released_ = nowSeconds;
            for (Job& job : jobs_) job.due += nowSeconds;
        }
        // The clock never runs backwards; an earlier nowSeconds leaves it where it was.
        released_ = std::max(released_, nowSeconds);
        ++advanceGeneration_;
        if constexpr (engine::kThreadsAvailable) {
            advancing_ = true;
            wake_.notify_one();
            idle_.wait(lock, [this] { return stopping_ || doneGeneration_ == advanceGeneration_; });
        } else {
            while (RunNextDueJob(lock)) {
            }
            doneGeneration_ = advanceGeneration_;
        }
        presenter = presenter_;
        // Without a presenter the requests stay queued until an Advance finds one.
        if (presenter) toOpen.swap(toOpen_);
        bannerDrawn = bannerCreated_ && bannerLoaded_ && bannerVisible_;
        bannerChanged = presenter && bannerDrawn != bannerDrawn_;
        if (bannerChanged) bannerDrawn_ = bannerDrawn;
        bannerPosition = bannerPosition_;
        networkName = settings_.networkName;
    }
    // The lock is released by now, so the presenter can call back, for example into CloseSurface,
    // without blocking on mutex_.
    if (!presenter) return;
    for (const SurfaceRequest& request : toOpen) presenter->OpenSurface(request);
    if (bannerChanged) presenter->SetBanner(bannerDrawn, bannerPosition, networkName);
}

void SimulatedMediationNetwork::Initialize(const std::string& sdkKey) {
    std::lock_guard lock(mutex_);
    if (sdkKey.empty()) {
        engine::Log::Error("SimulatedMediationNetwork: no SDK key; the network stays uninitialised");
        return;
    }
    // A repeated call is ignored while the first is pending as well as after it, so initialized is
    // not reported twice.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    Post(settings_.initLatency, [this] {
        std::function<void()> callback;
        {
            std::lock_guard lock(mutex_);
            initialized_ = true;
            initializing_ = false;
            callback = callbacks_.initialized;
        }
        if (callback) callback();
    });
}

// The callback travels with its own job, so SetCallbacks neither replaces nor cancels it. An empty
// identifier is still answered, with a message as the second argument.
void SimulatedMediationNetwork::RequestAdvertisingId(std::function<void(const std::string&, const std::string&)> done) {
    std::lock_guard lock(mutex_);
    Post(settings_.advertisingIdLatency, [this, done = std::move(done)] {
        std::string id;
        {
            std::lock_guard lock(mutex_);
            id = settings_.advertisingId;
        }
        if (done) done(id, id.empty() ? "the advertising identifier is not available" : "");
    });
}

ConsentDialogState SimulatedMediationNetwork::ConsentDialog() const {
    std::lock_guard lock(mutex_);
    return settings_.consentDialog;
}

void SimulatedMediationNetwork::SetHasUserConsent(bool consent) {
    std::lock_guard lock(mutex_);
    hasUserConsent_ = consent;
}

std::optional<bool> SimulatedMediationNetwork::HasUserConsent() const {
    std::lock_guard lock(mutex_);
    return hasUserConsent_;
}

bool SimulatedMediationNetwork::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

// The caller must hold mutex_. Rates of 0 and 1 decide without using up a random draw. At a rate
// of 0.25, a draw of 0.2 fills and 0.6 does not.
bool SimulatedMediationNetwork::Fills() {
    if (settings_.fillRate >= 1.0f) return true;
    if (settings_.fillRate <= 0.0f) return false;
    return random_.NextFloat01() < settings_.fillRate;
}

AdInfo SimulatedMediationNetwork::MakeInfo(const std::string& unit, AdFormat format) const {
    AdInfo info;
    info.adUnitId = unit;
    info.networkName = settings_.networkName;
    info.placement = "";
    info.revenuePrecision = "exact";
    info.adFormat = FormatName(format);
    info.revenue = settings_.revenuePerImpression;
    return info;
}

// One banner is tracked at a time, so a new unit replaces the previous one. bannerVisible_ is left
// alone, and a banner already asked to show appears when its load succeeds.
void SimulatedMediationNetwork::CreateBanner(const std::string& unit, int sdkPosition) {
    std::lock_guard lock(mutex_);
    bannerUnit_ = unit;
    bannerPosition_ = sdkPosition;
    bannerCreated_ = true;
    ++bannerViews_;
    bannerLoaded_ = false;
    Post(settings_.loadLatency, [this, unit] {
        std::function<void()> call;
        {
            std::lock_guard lock(mutex_);
            if (!bannerCreated_ || bannerUnit_ != unit) return;  // destroyed meanwhile
            // The first failure found wins: missing initialisation, then a configured failure,
            // then no fill. Fills comes last so that an earlier failure costs no random draw.
            std::string failure = !initialized_ ? "SdkNotInitialized" : !settings_.loadFailure.empty() ? settings_.loadFailure : "";
            if (failure.empty() && !Fills()) failure = settings_.noFillMessage;
            if (!failure.empty()) {
                call = [cb = callbacks_.bannerLoadFailed, unit, failure] {
                    if (cb) cb(unit, failure);
                };
            } else {
                bannerLoaded_ = true;
                call = [loaded = callbacks_.bannerLoaded, revenue = callbacks_.bannerRevenuePaid, unit, info = MakeInfo(unit, AdFormat::Banner)] {
                    if (loaded) loaded(unit);
                    if (revenue) revenue(unit, info);
                };
            }
        }
        call();
    });
}

void SimulatedMediationNetwork::SetBannerBackgroundColor(float, float, float, float) {}

void SimulatedMediationNetwork::ShowBanner(const std::string& unit) {
    std::lock_guard lock(mutex_);
    if (bannerUnit_ == unit) bannerVisible_ = true;
}

void SimulatedMediationNetwork::HideBanner(const std::string& unit) {
    std::lock_guard lock(mutex_);
    if (bannerUnit_ == unit) bannerVisible_ = false;
}

// A load still queued for this unit then ends without a callback, unless the banner is created
// again first.
void SimulatedMediationNetwork::DestroyBanner(const std::string& unit) {
    std::lock_guard lock(mutex_);
    if (bannerUnit_ != unit) return;
    bannerCreated_ = bannerLoaded_ = bannerVisible_ = false;
    bannerViews_ = 0;
}

int SimulatedMediationNetwork::BannerViews() const {
    std::lock_guard lock(mutex_);
    return bannerViews_;
}

// Both full-screen formats share units_, keyed by unit id. Reloading a ready unit puts it back to
// Loading, so it cannot be shown until the new answer. A unit still showing when the job runs
// keeps its state and answers AdIsShowing.
void SimulatedMediationNetwork::LoadFullScreen(const std::string& unit, AdFormat format) {
    std::lock_guard lock(mutex_);
    UnitState& state = units_[unit];
    if (state != UnitState::Showing) state = UnitState::Loading;
    Post(settings_.loadLatency, [this, unit, format] {
        std::string failure;
        std::function<void(const std::string&)> loaded;
        std::function<void(const std::string&, const std::string&)> failed;
        {
            std::lock_guard lock(mutex_);
            const bool rewarded = format == AdFormat::Rewarded;
            loaded = rewarded ? callbacks_.rewardedLoaded : callbacks_.interstitialLoaded;
            failed = rewarded ? callbacks_.rewardedLoadFailed : callbacks_.interstitialLoadFailed;
            UnitState& state = units_[unit];
            if (!initialized_) failure = "SdkNotInitialized";
            else if (state == UnitState::Showing) failure = "AdIsShowing";
            else if (!settings_.loadFailure.empty()) failure = settings_.loadFailure;
            else if (!Fills()) failure = settings_.noFillMessage;
            if (state != UnitState::Showing) state = failure.empty() ? UnitState::Ready : UnitState::Empty;
        }
        if (failure.empty()) {
            if (loaded) loaded(unit);
        } else if (failed) {
            failed(unit, failure);
        }
    });
}

void SimulatedMediationNetwork::ShowFullScreen(const std::string& unit, AdFormat format) {
    std::lock_guard lock(mutex_);
    Post(0.0, [this, unit, format] {
        std::string failure;
        std::function<void(const std::string&)> displayed;
        std::function<void(const std::string&, const std::string&)> failed;
        std::function<void(const std::string&, const AdInfo&)> revenue;
        AdInfo info;
        {
            std::lock_guard lock(mutex_);
            const bool rewarded = format == AdFormat::Rewarded;
            displayed = rewarded ? callbacks_.rewardedDisplayed : callbacks_.interstitialDisplayed;
            failed = rewarded ? callbacks_.rewardedDisplayFailed : callbacks_.interstitialDisplayFailed;
            revenue = rewarded ? callbacks_.rewardedRevenuePaid : callbacks_.interstitialRevenuePaid;
            UnitState& state = units_[unit];
            // An open surface is tested first and leaves a ready unit ready, so it can be shown
            // later. A configured play failure empties the unit, which then needs a new load.
            if (surfaceOpen_) failure = "AnotherAdIsShowing";
            else if (state != UnitState::Ready) failure = "AdNotReady";
            else if (!settings_.playFailure.empty()) {
                failure = settings_.playFailure;
                state = UnitState::Empty;
            }
            if (failure.empty()) {
                state = UnitState::Showing;
                surfaceOpen_ = true;
                surfaceUnit_ = unit;
                surfaceFormat_ = format;
                // The surface is only queued here, since this job may be on the worker thread. The
                // displayed and revenue callbacks therefore run before the presenter opens it.
                toOpen_.push_back({format, unit, rewarded ? settings_.rewardedLength : settings_.interstitialLength, settings_.viewer,
                                   settings_.networkName});
                info = MakeInfo(unit, format);
            }
        }
        if (!failure.empty()) {
            if (failed) failed(unit, failure);
            return;
        }
        if (displayed) displayed(unit);
        if (revenue) revenue(unit, info);
    });
}

void SimulatedMediationNetwork::LoadInterstitial(const std::string& unit) { LoadFullScreen(unit, AdFormat::Interstitial); }
void SimulatedMediationNetwork::LoadRewardedAd(const std::string& unit) { LoadFullScreen(unit, AdFormat::Rewarded); }
void SimulatedMediationNetwork::ShowInterstitial(const std::string& unit) { ShowFullScreen(unit, AdFormat::Interstitial); }
void SimulatedMediationNetwork::ShowRewardedAd(const std::string& unit) { ShowFullScreen(unit, AdFormat::Rewarded); }

bool SimulatedMediationNetwork::IsInterstitialReady(const std::string& unit) const {
    std::lock_guard lock(mutex_);
    auto it = units_.find(unit);
    return it != units_.end() && it->second == UnitState::Ready;
}

bool SimulatedMediationNetwork::IsRewardedAdReady(const std::string& unit) const { return IsInterstitialReady(unit); }

// A second close is ignored, so a reward is not paid twice. The unit is emptied at once, while the
// answers wait for a job. A rewarded advert watched to the end reports the reward and then hidden;
// one closed early, like an interstitial, reports only hidden.
void SimulatedMediationNetwork::CloseSurface(bool watchedToEnd) {
    std::lock_guard lock(mutex_);
    if (!surfaceOpen_) return;
    surfaceOpen_ = false;
    const std::string unit = surfaceUnit_;
    const AdFormat format = surfaceFormat_;
    units_[unit] = UnitState::Empty;
    Post(0.0, [this, unit, format, watchedToEnd] {
        std::function<void(const std::string&)> hidden;
        std::function<void(const std::string&, const std::string&, int)> reward;
        std::string label;
        int amount = 0;
        {
            std::lock_guard lock(mutex_);
            const bool rewarded = format == AdFormat::Rewarded;
            hidden = rewarded ? callbacks_.rewardedHidden : callbacks_.interstitialHidden;
            if (rewarded && watchedToEnd) reward = callbacks_.rewardedReceivedReward;
            label = settings_.rewardLabel;
            amount = settings_.rewardAmount;
        }
        if (reward) reward(unit, label, amount);
        if (hidden) hidden(unit);
    });
}

void SimulatedMediationNetwork::ClickSurface() {
    std::lock_guard lock(mutex_);
    if (!surfaceOpen_) return;
    // The unit and format are copied now, because the surface may be closed or replaced before the
    // job runs.
    const std::string unit = surfaceUnit_;
    const AdFormat format = surfaceFormat_;
    Post(0.0, [this, unit, format] {
        std::function<void(const std::string&)> clicked;
        {
            std::lock_guard lock(mutex_);
            clicked = format == AdFormat::Rewarded ? callbacks_.rewardedClicked : callbacks_.interstitialClicked;
        }
        if (clicked) clicked(unit);
    });
}

bool SimulatedMediationNetwork::IsSurfaceOpen() const {
    std::lock_guard lock(mutex_);
    return surfaceOpen_;
}

}  // namespace VedazEvarav::Ads::Simulated
