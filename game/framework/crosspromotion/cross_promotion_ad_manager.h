#pragma once
// The promoted apps of the maker's, handed out in turn to the stage-clear screen's promotion
// player: the list without this app itself, a seeded random start (the first app shown is the one
// after it), the advertising identifier that platform links carry (asked for once a second, one
// request at a time, from when the mediation has started until one answers), and the impression
// requests, sent by HTTP GET through the engine's client.
//
// A settings asset (content/settings/CrossPromotionAdManager.json) naming the list asset; it joins
// the run with Connect (the scene its routines run in, and the services below). Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/platform/initializable.h"
#include "engine/platform/settings_asset.h"
#include "game/framework/crosspromotion/cross_promotion_ad_setting.h"

namespace engine {
class Component;
class HttpClient;
class Scene;
}  // namespace engine

namespace VedazEvarav::CrossPromotion {

class CrossPromotionAdManager final : public engine::SettingsObject<CrossPromotionAdManager>, public engine::IInitializable {
public:
    static constexpr const char* kAssetName = "CrossPromotionAdManager";
    static constexpr float kIdRequestInterval = 1.0f;

    struct Services {
        // The ad manager's IsInitedAdMediation and GetAdversitingID when none.
        std::function<bool()> isMediationReady;
        std::function<void(std::function<void(std::string)>)> requestAdvertisingId;
        engine::HttpClient* http = nullptr;  // none: impressions are logged, not sent
        std::string platform = "android";    // "android", "ios", or empty elsewhere
        // The list to use instead of the asset (the runner's --crosspromotion).
        std::optional<std::filesystem::path> listFile;
        // The random start comes from a source of its own on this seed, so it moves nothing else.
        std::uint64_t seed = 1;
        // Off, as in a development build run on the desk: tracking requests are logged ("skipped
        // sending request for ..."), links not opened and nothing sent to analytics.
        bool sendsRequests = true;
    };

    // One impression request and what came of it, for the run's report.
    struct Impression {
        std::string url;
        std::int64_t frame = -1;
        std::string outcome;  // "sent", then "received <status>" or the error
    };

    // A clip that started playing, for the run's report.
    struct Shown {
        std::string app;
        std::string clip;
        std::int64_t frame = -1;
    };

    CrossPromotionAdManager();
    ~CrossPromotionAdManager() override;
    void Read(engine::SettingsReader& r);
    // Once per connection: the list, the random start, the identifier requests.
    void Init() override;
    bool IsInitialized() const override { return initialized_; }

    void Connect(engine::Scene& scene, Services services);
    void Disconnect();
    bool IsConnected() const { return scene_ != nullptr; }

    // The next app in turn; none when there is no app to promote.
    std::optional<CrossPromotionAdSetting> GetNextAvailableCrossPromotionAdSetting();
    // `link` with this app's campaign values for `setting`'s tracking type.
    std::string AddLinkParameters(const std::string& link, const CrossPromotionAdSetting& setting) const;
    // Sends an impression (or any tracking) request; its answer is only logged.
    void SendRequest(const std::string& url);
    void RecordShown(const CrossPromotionAdSetting& setting);
    const std::vector<Shown>& ShownClips() const { return shown_; }

    const std::vector<CrossPromotionAdSetting>& AvailableSettings() const { return availableCrossPromotionAdSettings_; }
    std::int32_t CurrentIndex() const { return currentCrossPromotionAdIndex_; }
    const std::string& AdvertisingId() const { return advertisingId_; }
    const std::string& PlatformString() const { return platformString_; }
    int AdvertisingIdRequests() const { return idRequests_; }
    bool IsRequestingAdvertisingId() const { return idInFlight_; }
    float PrepareTimeout() const { return prepareTimeout_; }
    bool SendsRequests() const { return services_.sendsRequests; }
    const std::vector<Impression>& Impressions() const { return impressions_; }
    // Where the promoted clips are: content/crosspromotion/<name>.json.
    static std::filesystem::path ClipFile(const std::string& clipName);

private:
    void TickAdvertisingId();

    // Settings.
    std::string presetCrossPromotionAdSettings_ = CrossPromotionAdSettings::kAssetName;  // the list asset; empty: none
    float prepareTimeout_ = 5.0f;   // seconds a clip may take to prepare before the player hides
    float requestTimeout_ = 10.0f;  // seconds an impression request may take

    bool initialized_ = false;
    std::vector<CrossPromotionAdSetting> availableCrossPromotionAdSettings_;
    std::int32_t currentCrossPromotionAdIndex_ = 0;
    std::string advertisingId_;
    std::string platformString_;
    engine::Scene* scene_ = nullptr;
    Services services_;
    engine::Handle<engine::Component> host_;
    engine::RoutineHandle idRepeat_;
    bool idInFlight_ = false;
    int idRequests_ = 0;
    // Answers of a connection that has ended are dropped.
    std::shared_ptr<int> connection_;
    std::vector<Impression> impressions_;
    std::vector<Shown> shown_;
};

}  // namespace VedazEvarav::CrossPromotion
