#pragma once
// The analytics hub: every event goes through it to an ordered list of adapters, one per backend;
// one adapter's failure never keeps the event from the others. Events and ad revenue sent from
// another thread (the ad network's callbacks) are handed to the main thread, where the adapters
// and their waits run.
//
//   AnalyticsManager::Instance().SendEvent(DefaultEventKeys::StartStageKey(), std::string("Normal:000001"));
#include <memory>
#include <vector>

#include "game/framework/analytics/ad_revenue_report.h"
#include "game/framework/analytics/analytics_adapter.h"

namespace VedazEvarav::Analytics {

class AnalyticsManager final : public AnalyticsAdapter {
public:
    // The hub of the run, made on first use with the default adapters: in a development build the
    // log and cloud adapters; otherwise log, attribution, cloud, social and engine analytics.
    static AnalyticsManager& Instance();
    static std::vector<std::unique_ptr<AnalyticsAdapter>> DefaultAdapters(bool developmentBuild);
    // For tests only: the next Instance() is made afresh.
    static void ResetForTests();

    explicit AnalyticsManager(std::vector<std::unique_ptr<AnalyticsAdapter>> adapters);

    // True when at least one adapter sent it; from another thread, true once it is handed over.
    bool DoSendEvent(const IEventKey& key, std::vector<EventParameterValue> parameters) override;
    std::string_view TypeName() const override { return "AnalyticsManager"; }

    // Starts (or keeps from starting) each adapter's backend, in list order; called once tracking
    // consent is decided.
    void Activate(bool active);
    void SendPurchaseEvent(const PurchasedProduct& product);
    void SendAdRevenueEvent(const AdRevenueReport& revenue);

    // A missing adapter is ignored.
    void AddAdapter(std::unique_ptr<AnalyticsAdapter> adapter);
    void RemoveAdapter(const AnalyticsAdapter* adapter);
    const std::vector<std::unique_ptr<AnalyticsAdapter>>& Adapters() const { return adapters_; }

private:
    std::vector<std::unique_ptr<AnalyticsAdapter>> adapters_;
};

}  // namespace VedazEvarav::Analytics
