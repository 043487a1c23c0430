/*
 * Ties the analytics store and the services to one connection object. ConnectAnalytics installs
 * the store, connects the services and then activates the backends, so rows recorded during
 * start-up find a store.
 */
#include "game/framework/analytics/analytics_setup.h"

#include "engine/platform/analytics_store.h"
#include "game/framework/analytics/analytics_manager.h"
#include "game/framework/analytics/analytics_services.h"

namespace VedazEvarav::Analytics {

// Keeps the installation type out of the header, which only forward-declares the store.
struct AnalyticsConnection::Installed {
    explicit Installed(engine::AnalyticsStore& store) : installation(store) {}
    engine::AnalyticsStore::Installation installation;
};

AnalyticsConnection::AnalyticsConnection(std::unique_ptr<engine::AnalyticsStore> store)
    : store_(std::move(store)), installed_(std::make_unique<Installed>(*store_)) {}

AnalyticsConnection::~AnalyticsConnection() {
    AnalyticsServices::Instance().Disconnect();
    // The installation refers to the store, so it ends here, while store_ is still alive; members
    // are destroyed after this body.
    installed_.reset();
}

std::unique_ptr<AnalyticsConnection> ConnectAnalytics(engine::Scene& scene, engine::WallClock& clock, const std::filesystem::path& dataFolder,
                                                      bool activates) {
    auto store = dataFolder.empty() ? std::make_unique<engine::AnalyticsStore>() : std::make_unique<engine::AnalyticsStore>(dataFolder);
    auto connection = std::make_unique<AnalyticsConnection>(std::move(store));
    AnalyticsServices::Instance().Connect(scene, clock);
    if (activates) AnalyticsManager::Instance().Activate(true);
    return connection;
}

}  // namespace VedazEvarav::Analytics
