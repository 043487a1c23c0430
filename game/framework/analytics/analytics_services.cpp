/*
 * Starts the attribution, cloud and social backends and holds back work that needs the cloud
 * services until they are ready. Time passes through EachFrame: start-up delays and the check of
 * waiting actions are steps run once per frame of the connected scene, and steps given earlier are
 * kept until Connect. When the cloud start completes, isCloudAnalyticsInited_ is set and
 * RunWaiters releases the queued actions. A shared token, life_, ties the steps to one connection,
 * so Disconnect ends them without keeping a list.
 */
#include "game/framework/analytics/analytics_services.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/app_info.h"
#include "engine/platform/main_thread.h"
#include "engine/platform/settings_reader.h"
#include "game/framework/analytics/analytics_manager.h"
#include "game/framework/analytics/attribution_object.h"
#include "game/framework/analytics/default_event_keys.h"
#include "game/framework/analytics/social_consent_setter.h"
#include "game/kit/main_thread_action_container.h"

namespace VedazEvarav::Analytics {

AnalyticsServices::AnalyticsServices() : mainThread_(std::this_thread::get_id()) {}

AnalyticsServices::~AnalyticsServices() = default;

void AnalyticsServices::Read(engine::SettingsReader& r) {
    r.Field("attributionAppToken", attributionAppToken);
    r.Field("socialAppIds", socialAppIds);
    r.Field("cloudReadyAfterFrames", cloudReadyAfterFrames);
    r.Field("socialReadyAfterFrames", socialReadyAfterFrames);
    r.Field("neverReady", neverReady);
    r.Field("pendingEventLimit", pendingEventLimit);
    r.Field("developmentBuild", developmentBuild);
    if (cloudReadyAfterFrames < 1) cloudReadyAfterFrames = 1;
    if (socialReadyAfterFrames < 1) socialReadyAfterFrames = 1;
    // The limit is cast to an unsigned size below; without this floor a negative setting would
    // become a huge capacity.
    if (pendingEventLimit < 1) pendingEventLimit = 1;
    social_.Pending().SetCapacity(static_cast<std::size_t>(pendingEventLimit));
}

void AnalyticsServices::Connect(engine::Scene& scene, engine::WallClock& clock) {
    Disconnect();
    scene_ = &scene;
    clock_ = &clock;
    mainThread_ = std::this_thread::get_id();
    // Only the token's lifetime matters, not its value: steps hold it weakly and stop once it is
    // gone.
    life_ = std::make_shared<int>(0);
    recorder_.Connect(&scene, &clock);
    social_.Pending().SetCapacity(static_cast<std::size_t>(pendingEventLimit));
    // Reports from other threads come in through the main-thread queue, which must exist for that.
    if (engine::Scene::Active() == &scene) MainThreadActionContainer::Instance();
    // Needs scene_ and life_ set above: without a scene EachFrame would put the step back in the
    // list, and without a token the step would end on its first frame.
    for (auto& step : std::exchange(stepsBeforeConnect_, {})) EachFrame(std::move(step));
    if (!waiters_.empty()) StartWaiting();
}

void AnalyticsServices::Disconnect() {
    life_.reset();
    scene_ = nullptr;
    clock_ = nullptr;
    recorder_.Connect(nullptr, nullptr);
    // Dropping the token ends the checking step, so the flag must be cleared too, or StartWaiting
    // would refuse to start a new one after the next Connect. The queued waiters themselves stay
    // in the list.
    waiting_ = false;
}

bool AnalyticsServices::KeepsNeverReady(std::string_view backend) const {
    return std::find(neverReady.begin(), neverReady.end(), backend) != neverReady.end();
}

void AnalyticsServices::EachFrame(std::function<bool()> step) {
    if (!step) return;
    if (!scene_) {
        stepsBeforeConnect_.push_back(std::move(step));
        return;
    }
    std::weak_ptr<int> life = life_;
    // The token is tested before the step runs, so a step left over from an ended connection
    // returns false without touching its captures.
    engine::RepeatEachFrame(*scene_, [life, step = std::move(step)] { return life.lock() && step(); });
}

void AnalyticsServices::AfterFrames(int frames, std::function<void()> action) {
    // Counted on the frames themselves, so the wait holds however the frames are paced.
    auto left = std::make_shared<int>(frames);
    // With 3 frames the counter goes to 2 and 1, asking for another frame each time, then reaches
    // 0 on the third call, which runs the action and ends the step. The counter is shared, so
    // copies of the step count together.
    EachFrame([left, action = std::move(action)] {
        if (--*left > 0) return true;
        action();
        return false;
    });
}

double AnalyticsServices::GameTime() const { return scene_ ? scene_->Time().time : 0.0; }

bool AnalyticsServices::IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

void AnalyticsServices::InitAttribution(bool active) {
    if (AttributionObject* attribution = AttributionObject::Instance()) {
        attribution->Init(attributionAppToken);
        attribution->SetEnabled(active);
    }
    // The switch stands for an SDK whose start never completes: waiting senders keep waiting.
    if (KeepsNeverReady(kAttributionBackend)) return;
    // Set whatever the tracking choice: a refusal disables the SDK above but still releases
    // senders that wait for the start.
    isAttributionInited_ = true;
}

void AnalyticsServices::InitCloudAnalytics(bool active) {
    // The first request decides for the whole run.
    if (isCloudAnalyticsInited_ || isCloudAnalyticsIniting_) return;
    isCloudAnalyticsIniting_ = true;
    if (developmentBuild) {
        cloud_.SetCollectionEnabled(false, true);
    } else {
        cloud_.SetCollectionEnabled(active, active);
    }
    // After a refusal the initing flag stays set, so later requests return early and the services
    // never become ready in this run. Waiters with a timeout are then answered with false; the
    // others stay queued.
    if (!active) return;
    if (KeepsNeverReady(kCloudBackend)) return;
    // The SDK's dependency check completes on a later frame, whatever its outcome.
    AfterFrames(cloudReadyAfterFrames, [this] {
        isCloudAnalyticsIniting_ = false;
        // Must be set before RunWaiters, which would otherwise put the waiters back in the queue.
        isCloudAnalyticsInited_ = true;
        // Those who waited first (user properties before later events) go first.
        RunWaiters();
    });
}

void AnalyticsServices::InitSocialAnalytics(bool active) {
    if (!IsValidSocialSettings()) return;
    social_.SetConsent(active);
    SocialConsentSetter::SetConsent(social_, active);
    // Consent is passed on at every call with valid settings, so a changed choice still reaches
    // the SDK, but the start itself happens once.
    if (social_.IsInitialized() || socialInitStarted_) return;
    socialInitStarted_ = true;
    if (KeepsNeverReady(kSocialBackend)) return;
    AfterFrames(socialReadyAfterFrames, [this] {
        social_.CompleteInitialization();
        social_.LogAppEvent("activate_app", std::nullopt, nlohmann::json::array());
    });
}

void AnalyticsServices::DoAfterCloudInited(std::function<void()> action) {
    if (!action) return;
    DoAfterCloudInited([action = std::move(action)](bool) { action(); }, 0);
}

void AnalyticsServices::DoAfterCloudInited(std::function<void(bool)> action, double timeoutSeconds) {
    if (!action) return;
    if (isCloudAnalyticsInited_) {
        action(true);
        return;
    }
    // At game time 12 a timeout of 5 gives a deadline of 17, and a timeout of 0 gives -1, which
    // RunWaiters reads as no deadline. The comparison there is strict, so a frame at exactly 17
    // still waits.
    waiters_.push_back({std::move(action), timeoutSeconds > 0 ? GameTime() + timeoutSeconds : -1.0});
    StartWaiting();
}

void AnalyticsServices::StartWaiting() {
    if (waiting_ || !scene_) return;
    waiting_ = true;
    EachFrame([this] {
        RunWaiters();
        // Read after the waiters have run, so one added by an action keeps this step alive. While
        // the flag is set StartWaiting does nothing, which keeps the checks to one per frame.
        waiting_ = !waiters_.empty();
        return waiting_;
    });
}

void AnalyticsServices::RunWaiters() {
    // Actions may add waiters of their own; those are looked at next frame.
    std::vector<Waiter> current = std::exchange(waiters_, {});
    const double now = GameTime();
    for (Waiter& waiter : current) {
        if (isCloudAnalyticsInited_) {
            waiter.action(true);
        } else if (waiter.deadline >= 0 && now > waiter.deadline) {
            waiter.action(false);
        } else {
            waiters_.push_back(std::move(waiter));
        }
    }
}

void AnalyticsServices::SetCloudUserProperty(const std::string& property, const std::string& value) {
    DoAfterCloudInited([this, property, value] { cloud_.SetUserProperty(property, value); });
}

void AnalyticsServices::SendAdRevenueEvent(const AdRevenueReport& revenue) {
    if (!IsMainThread()) {
        MainThreadActionContainer::AddActionOnUpdate([revenue] { AnalyticsServices::Instance().SendAdRevenueEvent(revenue); });
        return;
    }
    // Zero or negative revenue is reported to neither the attribution service nor the hub.
    if (revenue.Revenue <= 0) return;
    // Before the attribution start this report is skipped, not queued; the hub event below goes
    // out either way.
    if (isAttributionInited_) {
        if (AttributionObject* attribution = AttributionObject::Instance()) attribution->SendAdRevenueEvent(revenue);
    }
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::PaidAdRevenue(), revenue.Revenue, revenue.CurrencyCode, revenue.AdType,
                                           revenue.AdNetwork);
}

void AnalyticsServices::SendPurchaseEvent(const PurchasedProduct& product) {
    if (!isAttributionInited_) return;
    // With exceptions off, malformed text gives a discarded value, which fails the object test.
    // The tests run in this order because indexing is only valid on an object, and a missing key
    // would be inserted.
    nlohmann::json receipt = nlohmann::json::parse(product.Receipt, nullptr, false);
    if (!receipt.is_object() || !receipt.contains("TransactionID") || !receipt["TransactionID"].is_string()) {
        engine::Log::Warning("Fail to log payment:" + product.StoreProductId + " @ " + std::string(kAttributionBackend));
        engine::Log::Warning("the receipt is not JSON with a text TransactionID");
        return;
    }
    if (AttributionObject* attribution = AttributionObject::Instance()) {
        attribution->SendPuchaseEvent(product, receipt["TransactionID"].get<std::string>());
    }
}

bool AnalyticsServices::IsDemoBundleId() { return IsDemoBundleId(engine::AppIdentifier()); }

bool AnalyticsServices::IsDemoBundleId(std::string_view bundleId) {
    const std::string_view demo = DemoBundleId;
    // The demo id itself matches, as does the id followed by ".test"; the id followed by "s" does
    // not, because the next character must be a dot.
    return bundleId == demo || (bundleId.starts_with(demo) && bundleId.size() > demo.size() && bundleId[demo.size()] == '.');
}

bool AnalyticsServices::IsValid() const {
    if (developmentBuild || IsDemoBundleId()) return true;
    if (!attributionAppToken.empty() && attributionAppToken != DemoAttributionAppToken) return true;
    engine::Log::Error("AnalyticsServices: the attribution app token must not be empty nor the demo's token in a release build");
    return false;
}

bool AnalyticsServices::IsValidSocialSettings() const {
    const std::string settings = "SocialSettings";
    if (socialAppIds.size() > 1) {
        engine::Log::Error(settings + ".AppIds must be single.");
        return false;
    }
    // An empty list and a list holding one empty id end in the same error.
    const std::string id = socialAppIds.empty() ? std::string() : socialAppIds.front();
    if (id.empty()) {
        engine::Log::Error(settings + ".AppId must NOT be empty.");
        return false;
    }
    if (id == "0") {
        engine::Log::Error(settings + ".AppId must NOT be 0.");
        return false;
    }
    if (!IsDemoBundleId() && id == DemoSocialAppId) {
        engine::Log::Error(settings + ".AppId must not to be Demo's ID in Release Build.");
        return false;
    }
    return true;
}

}  // namespace VedazEvarav::Analytics
