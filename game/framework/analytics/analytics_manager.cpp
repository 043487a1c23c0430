/*
 * Keeps one hub for the run and passes each event to its adapters on the main thread. A send from
 * another thread copies the key, queues itself and runs again from the update queue, where the
 * thread check passes. Purchases and ad revenue go to AnalyticsServices first, which sends ad
 * revenue back through the hub as an ordinary event.
 */
#include "game/framework/analytics/analytics_manager.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "game/framework/analytics/analytics_services.h"
#include "game/framework/analytics/attribution_analytics_adapter.h"
#include "game/framework/analytics/cloud_analytics_adapter.h"
#include "game/framework/analytics/engine_analytics_adapter.h"
#include "game/framework/analytics/engine_log_analytics_adapter.h"
#include "game/framework/analytics/social_analytics_adapter.h"
#include "game/kit/main_thread_action_container.h"

namespace VedazEvarav::Analytics {
namespace {

std::unique_ptr<AnalyticsManager>& Slot() {
    static std::unique_ptr<AnalyticsManager> hub;
    return hub;
}

}  // namespace

AnalyticsManager& AnalyticsManager::Instance() {
    std::unique_ptr<AnalyticsManager>& hub = Slot();
    // The build flag is read only when the hub is made; changing it later leaves the adapter list
    // as it was.
    if (!hub) hub = std::make_unique<AnalyticsManager>(DefaultAdapters(AnalyticsServices::Instance().developmentBuild));
    return *hub;
}

void AnalyticsManager::ResetForTests() { Slot().reset(); }

std::vector<std::unique_ptr<AnalyticsAdapter>> AnalyticsManager::DefaultAdapters(bool developmentBuild) {
    std::vector<std::unique_ptr<AnalyticsAdapter>> adapters;
    adapters.push_back(std::make_unique<EngineLogAnalyticsAdapter>());
    if (developmentBuild) {
        adapters.push_back(CloudAnalyticsAdapter::CreateDefault());
        return adapters;
    }
    adapters.push_back(AttributionAnalyticsAdapter::CreateDefault());
    adapters.push_back(CloudAnalyticsAdapter::CreateDefault());
    adapters.push_back(SocialAnalyticsAdapter::CreateDefault());
    adapters.push_back(EngineAnalyticsAdapter::CreateDefault());
    return adapters;
}

AnalyticsManager::AnalyticsManager(std::vector<std::unique_ptr<AnalyticsAdapter>> adapters) {
    for (auto& adapter : adapters) AddAdapter(std::move(adapter));
}

bool AnalyticsManager::DoSendEvent(const IEventKey& key, std::vector<EventParameterValue> parameters) {
    if (!AnalyticsServices::Instance().IsMainThread()) {
        // The key may not outlive this call; the copy goes with the values.
        auto copied = std::make_shared<CopiedEventKey>(key);
        // The action holds the hub by bare pointer, so the hub must still exist when the queue
        // runs it. Being mutable lets it move the values out.
        MainThreadActionContainer::AddActionOnUpdate([this, copied, parameters = std::move(parameters)]() mutable {
            DoSendEvent(*copied, std::move(parameters));
        });
        return true;
    }
    bool sent = false;
    for (const auto& adapter : adapters_) {
        try {
            // The call stands left of the ||: with sent first, one success would short-circuit and
            // the later adapters would miss the event. Each adapter gets its own copy of the
            // values, so one that moves from them leaves the rest intact.
            sent = adapter->DoSendEvent(key, parameters) || sent;
        } catch (const std::exception& e) {
            engine::Log::Warning("Fail to send event:" + key.EventName() + " @ " + std::string(adapter->TypeName()));
            engine::Log::Warning(e.what());
        } catch (...) {
            engine::Log::Warning("Fail to send event:" + key.EventName() + " @ " + std::string(adapter->TypeName()));
            engine::Log::Warning("unknown exception");
        }
    }
    return sent;
}

void AnalyticsManager::Activate(bool active) {
    for (const auto& adapter : adapters_) adapter->OnActivate(active);
}

void AnalyticsManager::SendPurchaseEvent(const PurchasedProduct& product) { AnalyticsServices::Instance().SendPurchaseEvent(product); }

void AnalyticsManager::SendAdRevenueEvent(const AdRevenueReport& revenue) { AnalyticsServices::Instance().SendAdRevenueEvent(revenue); }

void AnalyticsManager::AddAdapter(std::unique_ptr<AnalyticsAdapter> adapter) {
    // Dropping null here lets the loops over the list call each adapter without a check.
    if (adapter) adapters_.push_back(std::move(adapter));
}

// Matches by address and destroys the adapter, since the list owns it; an unknown or null pointer
// removes nothing.
void AnalyticsManager::RemoveAdapter(const AnalyticsAdapter* adapter) {
    std::erase_if(adapters_, [adapter](const auto& a) { return a.get() == adapter; });
}

}  // namespace VedazEvarav::Analytics
