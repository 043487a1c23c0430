#include "game/framework/crosspromotion/crosspromotion_setup.h"

#include <nlohmann/json.hpp>

#include "engine/platform/http_client.h"
#include "engine/platform/resources.h"
#include "engine/platform/state_report.h"
#include "game/framework/crosspromotion/cross_promotion_ad_manager.h"

namespace VedazEvarav::CrossPromotion {
namespace {

// Long enough for a server on this machine, short enough that an unreachable host holds no frame long.
constexpr double kHeadlessAnswerWait = 2.0;

}  // namespace

CrossPromotionConnection::CrossPromotionConnection(engine::Scene& scene, const CrossPromotionOptions& options)
    : http_(engine::MakePlatformHttpClient(scene, {options.waitForAnswers ? kHeadlessAnswerWait : 0.0})) {
    CrossPromotionAdManager::Services services;
    services.http = http_.get();
    services.listFile = options.listFile;
    services.seed = options.seed;
    CrossPromotionAdManager::Instance().Connect(scene, std::move(services));
}

CrossPromotionConnection::~CrossPromotionConnection() {
    CrossPromotionAdManager::Instance().Disconnect();
    http_.reset();
}

std::unique_ptr<CrossPromotionConnection> ConnectCrossPromotion(engine::Scene& scene, const CrossPromotionOptions& options) {
    std::error_code ec;
    const std::string asset = std::string("settings/") + CrossPromotionAdManager::kAssetName + ".json";
    if (!std::filesystem::exists(engine::Resources::ContentPath(asset), ec)) return nullptr;
    return std::make_unique<CrossPromotionConnection>(scene, options);
}

void AddCrossPromotionStateSection(engine::StateReport& report) {
    report.AddSection("crossPromotion", [] {
        const CrossPromotionAdManager& manager = CrossPromotionAdManager::Instance();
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
