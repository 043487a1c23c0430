/*
 * Ties the promotion manager to a scene for as long as a connection object lives, and offers a
 * content check and a state section beside it. ConnectCrossPromotion decides whether the game has
 * promotion at all; the connection then owns the HTTP client and lends it to the shared manager.
 * The content check loads the list by itself and needs no connection, while the state section
 * reads whatever the manager holds when the report asks.
 */
#include "game/framework/crosspromotion/crosspromotion_setup.h"

#include <nlohmann/json.hpp>

#include "engine/platform/app_info.h"
#include "engine/platform/http_client.h"
#include "engine/platform/resources.h"
#include "engine/platform/state_report.h"
#include "engine/ui/video_player.h"
#include "game/framework/crosspromotion/cross_promotion_ad_manager.h"

namespace VedazEvarav::CrossPromotion {
namespace {

// Long enough for a server on this machine, short enough that an unreachable host holds no frame long.
constexpr double kHeadlessAnswerWait = 2.0;

}  // namespace

// The client waits up to 2 seconds for an answer in a headless run and gets 0 otherwise.
CrossPromotionConnection::CrossPromotionConnection(engine::Scene& scene, const CrossPromotionOptions& options)
    : http_(engine::MakePlatformHttpClient(scene, {options.headless ? kHeadlessAnswerWait : 0.0})) {
    CrossPromotionAdManager::Services services;
    // The manager gets a plain pointer; ownership stays with http_.
    services.http = http_.get();
    services.listFile = options.listFile;
    services.seed = options.seed;
    // False only for a headless run without a list file of its own.
    services.sendsRequests = !options.headless || options.listFile.has_value();
    CrossPromotionAdManager::Instance().Connect(scene, std::move(services));
}

CrossPromotionConnection::~CrossPromotionConnection() {
    // The manager has to let go of the client before it is destroyed on the next line.
    CrossPromotionAdManager::Instance().Disconnect();
    http_.reset();
}

// The file tested is the manager's settings, not the list of apps. The error code overload turns a
// failed lookup into "not there" instead of an exception, and the null result leaves the manager
// unconnected.
std::unique_ptr<CrossPromotionConnection> ConnectCrossPromotion(engine::Scene& scene, const CrossPromotionOptions& options) {
    std::error_code ec;
    const std::string asset = std::string("settings/") + CrossPromotionAdManager::kAssetName + ".json";
    if (!std::filesystem::exists(engine::Resources::ContentPath(asset), ec)) return nullptr;
    return std::make_unique<CrossPromotionConnection>(scene, options);
}

std::vector<std::string> CheckCrossPromotionContent(const std::optional<std::filesystem::path>& listFile) {
    std::vector<std::string> problems;
    const std::filesystem::path file = listFile.value_or(engine::Resources::ContentPath(std::string("settings/") + CrossPromotionAdSettings::kAssetName + ".json"));
    // A list given by the caller is checked even in a game that has no promotion settings; only
    // the shipped list depends on them.
    if (!listFile) {
        std::error_code ec;
        const std::string asset = std::string("settings/") + CrossPromotionAdManager::kAssetName + ".json";
        if (!std::filesystem::exists(engine::Resources::ContentPath(asset), ec)) return problems;  // no promotion in this game
    }
    CrossPromotionAdSettings list;
    std::string error;
    // Without a readable list there are no entries to check, so the load error is the only problem
    // returned.
    if (!CrossPromotionAdSettings::Load(file, list, error)) {
        problems.push_back(error);
        return problems;
    }
    const std::string self(engine::AppIdentifier());
    for (std::size_t i = 0; i < list.settings.size(); ++i) {
        const CrossPromotionAdSetting& s = list.settings[i];
        // The index counts from 0, so the third app is reported as "settings[2].".
        const std::string entry = file.string() + ": settings[" + std::to_string(i) + "].";
        // The check goes on after this, so an entry with no identifier and a broken clip can give
        // two problems.
        if (s.AppIdentifier.empty()) problems.push_back(entry + "AppIdentifier: empty");
        if (s.AppIdentifier == self) continue;
        std::string clipError;
        if (!engine::LoadClipSheet({s.VideoClip, CrossPromotionAdManager::ClipFile(s.VideoClip)}, clipError)) {
            problems.push_back(entry + "VideoClip: " + clipError);
        }
    }
    return problems;
}

void AddCrossPromotionStateSection(engine::StateReport& report) {
    // The lambda captures nothing and asks the manager anew on each call, so the section follows
    // the current state.
    report.AddSection("crossPromotion", [] {
        const CrossPromotionAdManager& manager = CrossPromotionAdManager::Instance();
        // Made as explicit arrays because a default json value is null; an empty list is then
        // written as [].
        nlohmann::json apps = nlohmann::json::array();
        for (const CrossPromotionAdSetting& s : manager.AvailableSettings()) apps.push_back(s.AppIdentifier);
        nlohmann::json impressions = nlohmann::json::array();
        for (const auto& i : manager.Impressions()) impressions.push_back({{"url", i.url}, {"frame", i.frame}, {"outcome", i.outcome}});
        nlohmann::json shown = nlohmann::json::array();
        for (const auto& c : manager.ShownClips()) shown.push_back({{"app", c.app}, {"clip", c.clip}, {"frame", c.frame}});
        return nlohmann::json{{"apps", apps},
                              {"index", manager.CurrentIndex()},
                              {"advertisingId", manager.AdvertisingId()},
                              {"advertisingIdRequests", manager.AdvertisingIdRequests()},
                              {"shown", shown},
                              {"impressions", impressions}};
    });
}

}  // namespace VedazEvarav::CrossPromotion
