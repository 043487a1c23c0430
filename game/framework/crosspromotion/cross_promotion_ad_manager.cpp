/*
 * Keeps a rotating list of apps to promote and the requests that go with them. Connect fills in
 * missing services and calls Init, which loads the list, removes this app, draws a start position
 * and begins a repeating tick that asks for the advertising identifier. Once one arrives the tick
 * stops, and links built from then on carry it. Asynchronous answers hold a weak copy of
 * connection_, so those arriving after Disconnect change nothing.
 */
#include "game/framework/crosspromotion/cross_promotion_ad_manager.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/random_source.h"
#include "engine/core/scene.h"
#include "engine/platform/app_info.h"
#include "engine/platform/http_client.h"
#include "engine/platform/resources.h"
#include "game/framework/ads/ad_manager.h"
#include "game/kit/routine_extensions.h"

namespace VedazEvarav::CrossPromotion {
namespace {

// The manager's foot in the scene: the identifier requests repeat on it.
class CrossPromotionAdManagerHost final : public engine::Component {};

// -1 marks an entry recorded while no scene was connected.
std::int64_t FrameOf(const engine::Scene* scene) { return scene ? scene->Time().frameCount : -1; }

}  // namespace

CrossPromotionAdManager::CrossPromotionAdManager() = default;
CrossPromotionAdManager::~CrossPromotionAdManager() = default;

void CrossPromotionAdManager::Read(engine::SettingsReader& r) {
    r.Field("presetCrossPromotionAdSettings", presetCrossPromotionAdSettings_);
    r.Field("prepareTimeout", prepareTimeout_);
    r.Field("requestTimeout", requestTimeout_);
    r.ReportUnknownFields();
}

std::filesystem::path CrossPromotionAdManager::ClipFile(const std::string& clipName) {
    return engine::Resources::ContentPath("crosspromotion/" + clipName + ".json");
}

void CrossPromotionAdManager::Connect(engine::Scene& scene, Services services) {
    Disconnect();
    scene_ = &scene;
    services_ = std::move(services);
    // The defaults look up the ad manager when they are called, not now, so its state is read
    // afresh on each tick.
    if (!services_.isMediationReady) services_.isMediationReady = [] { return Ads::AdManager::Instance().IsInitedAdMediation(); };
    if (!services_.requestAdvertisingId) {
        services_.requestAdvertisingId = [](std::function<void(std::string)> done) { Ads::AdManager::Instance().GetAdversitingID(std::move(done)); };
    }
    connection_ = std::make_shared<int>(0);
    engine::GameObject& hostObject = scene.CreateObject("CrossPromotionAdManager");
    host_ = engine::Handle<engine::Component>(&hostObject.AddComponent<CrossPromotionAdManagerHost>());
    initialized_ = false;
    Init();
}

// Also empties the impression and shown lists, so a report on the run has to read them before this
// call.
void CrossPromotionAdManager::Disconnect() {
    if (engine::Component* host = host_.Get(); host && scene_) scene_->DestroyImmediate(host->GetGameObject());
    host_ = {};
    idRepeat_ = {};
    connection_.reset();
    scene_ = nullptr;
    services_ = {};
    idInFlight_ = false;
    idRequests_ = 0;
    impressions_.clear();
    shown_.clear();
    availableCrossPromotionAdSettings_.clear();
    currentCrossPromotionAdIndex_ = 0;
    advertisingId_.clear();
    initialized_ = false;
}

void CrossPromotionAdManager::Init() {
    if (initialized_ || !scene_) return;
    initialized_ = true;
    CrossPromotionAdSettings preset;
    std::string error;
    // An explicit list file takes precedence over the named asset. A failed load is logged and
    // Init carries on with whatever preset holds; an empty list simply means there is nothing to
    // promote.
    if (services_.listFile) {
        if (!CrossPromotionAdSettings::Load(*services_.listFile, preset, error)) engine::Log::Error("cross-promotion list " + error);
    } else if (!presetCrossPromotionAdSettings_.empty()) {
        const std::filesystem::path file = engine::Resources::ContentPath("settings/" + presetCrossPromotionAdSettings_ + ".json");
        if (!CrossPromotionAdSettings::Load(file, preset, error)) engine::Log::Error("cross-promotion list " + error);
    }
    const std::string self(engine::AppIdentifier());
    availableCrossPromotionAdSettings_.clear();
    for (CrossPromotionAdSetting& s : preset.settings) {
        if (s.AppIdentifier != self) availableCrossPromotionAdSettings_.push_back(std::move(s));
    }
    const auto count = static_cast<int>(availableCrossPromotionAdSettings_.size());
    // An empty list skips the draw and keeps index 0. The source is built on the spot from the
    // seed, so the same seed and list length give the same start.
    currentCrossPromotionAdIndex_ = count > 0 ? engine::RandomSource(services_.seed ^ 0x63726f7373ull).Range(0, count) : 0;
    platformString_ = services_.platform;
    advertisingId_.clear();
    if (engine::Component* host = host_.Get()) {
        idRepeat_ = RoutineExtensions::DoRepeatedly(*host, kIdRequestInterval, [this](int) { TickAdvertisingId(); });
    }
}

// Asks only while no request is out: an answer may take longer than the interval, and each
// request left waiting would answer (and be stored) in turn.
void CrossPromotionAdManager::TickAdvertisingId() {
    if (idInFlight_ || !services_.isMediationReady || !services_.isMediationReady()) return;
    // Set before the request goes out: if the answer came inside the call, setting the flag
    // afterwards would leave it on and block every later tick.
    idInFlight_ = true;
    ++idRequests_;
    services_.requestAdvertisingId([this, alive = std::weak_ptr<int>(connection_)](std::string id) {
        if (!alive.lock()) return;
        // Cleared before the test for an empty identifier, so that a failed request leaves the
        // next tick free to ask again.
        idInFlight_ = false;
        if (id.empty()) return;  // an error (logged by the ad manager): asked again on the next tick
        advertisingId_ = std::move(id);
        if (engine::Component* host = host_.Get()) host->StopRoutine(idRepeat_);
        idRepeat_ = {};
    });
}

// Moves on first and then returns, so the drawn start is the last app of the first round. With 3
// apps and a start of 1, the order is 2, 0, 1, 2; with a single app, (0 + 1) % 1 gives 0 each
// time.
std::optional<CrossPromotionAdSetting> CrossPromotionAdManager::GetNextAvailableCrossPromotionAdSetting() {
    const auto count = static_cast<std::int32_t>(availableCrossPromotionAdSettings_.size());
    if (count == 0) return std::nullopt;
    currentCrossPromotionAdIndex_ = (currentCrossPromotionAdIndex_ + 1) % count;
    return availableCrossPromotionAdSettings_[static_cast<std::size_t>(currentCrossPromotionAdIndex_)];
}

std::string CrossPromotionAdManager::AddLinkParameters(const std::string& link, const CrossPromotionAdSetting& setting) const {
    // The namespace has to be written out, as the member of the same name would otherwise hide the
    // free function. Until an identifier has arrived, advertisingId_ is passed on empty.
    return CrossPromotion::AddLinkParameters(link, setting.TrackingType, {std::string(engine::AppIdentifier()), platformString_, advertisingId_});
}

void CrossPromotionAdManager::RecordShown(const CrossPromotionAdSetting& setting) {
    shown_.push_back({setting.AppIdentifier, setting.VideoClip, FrameOf(scene_)});
}

// The entry is added before anything is sent, so a request without a client appears in the list
// too, as "not sent".
void CrossPromotionAdManager::SendRequest(const std::string& url) {
    impressions_.push_back({url, FrameOf(scene_), "sent"});
    if (!services_.http) {
        engine::Log::Warning("no HTTP client: request for " + url + " not sent");
        impressions_.back().outcome = "not sent";
        return;
    }
    // The answer finds its entry by index because later requests may make the vector reallocate,
    // which would leave a reference dangling.
    const std::size_t index = impressions_.size() - 1;
    engine::HttpRequest request{url, requestTimeout_, 64u << 10};
    services_.http->Get(std::move(request), [this, index, alive = std::weak_ptr<int>(connection_)](engine::HttpResponse response) {
        // After a reconnect the list has been cleared and refilled, and the old index could point
        // at another request's entry.
        if (!alive.lock()) return;
        std::string outcome;
        // A received response is recorded whatever its status, so a 404 becomes "received 404";
        // the other branch is for requests that brought no response.
        if (response.outcome == engine::HttpOutcome::Received) {
            engine::Log::Info("Received: " + engine::Excerpt(response.body, 200));
            outcome = "received " + std::to_string(response.status);
        } else {
            engine::Log::Warning("Error While Sending: " + engine::Excerpt(response.error, 200));
            outcome = std::string(engine::ToString(response.outcome)) + ": " + engine::Excerpt(response.error, 200);
        }
        if (index < impressions_.size()) impressions_[index].outcome = outcome;
    });
}

}  // namespace VedazEvarav::CrossPromotion
