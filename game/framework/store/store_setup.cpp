/*
 * Joins the simulated store to the run's PurchaseManager and opens it to the state report and the
 * input script. ConnectStore reads the settings, lays the command-line overrides over them, builds
 * the connection and gives its store to the manager. The connection also registers itself in
 * `current`, through which the script step finds the store without being handed it. Destroying the
 * connection undoes both links.
 */
#include "game/framework/store/store_setup.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/platform/settings_asset.h"
#include "engine/platform/state_report.h"
#include "game/framework/ads/ad_manager.h"
#include "game/framework/analytics/analytics_manager.h"
#include "game/framework/store/purchase_manager.h"
#include "game/screens/language_translater.h"

namespace VedazEvarav::Store {
namespace {

StoreConnection* current = nullptr;  // the run's, for the script step

// Run reports the step as done on each path, so a run without a store logs a warning and carries
// on.
class StoreScriptStep final : public engine::ScriptStep {
public:
    explicit StoreScriptStep(std::string overrides) : overrides_(std::move(overrides)) {}
    bool Run(engine::ScriptContext&) override {
        if (!current) {
            engine::Log::Warning("no simulated store in this run; \"store\" skipped");
            return true;
        }
        // Works on a copy of the present settings, so values the text doesn't name stay as earlier
        // steps left them. After "frames=5", a step with "outcome=cancel" still answers in 5
        // frames.
        Simulated::SimulatedStoreSettings settings = current->Store().Settings();
        std::string error;
        if (settings.ApplyOverrides(overrides_, error)) current->Store().SetSettings(settings);
        return true;
    }

private:
    std::string overrides_;
};

}  // namespace

StoreConnection::StoreConnection(Simulated::SimulatedStoreSettings settings) : store_(std::move(settings), LanguageTranslater::GetLang()) {
    current = this;
}

StoreConnection::~StoreConnection() {
    // The destructor's body runs before store_ is destroyed, so the manager lets go of the store
    // while it still exists.
    PurchaseManager::Instance().Disconnect();
    // A newer connection may have taken over `current`; it is left alone then.
    if (current == this) current = nullptr;
}

std::unique_ptr<StoreConnection> ConnectStore(const StoreOptions& options, std::string& error) {
    Simulated::SimulatedStoreSettings settings;
    engine::LoadSettingsAsset(Simulated::SimulatedStoreSettings::kAssetName, [&](engine::SettingsReader& r) { settings.Read(r); });
    // Overrides come after the asset so that they win over it. A bad one returns before the
    // PurchaseManager has been touched.
    if (options.overrides && !settings.ApplyOverrides(*options.overrides, error)) return nullptr;
    // The manager is given a reference to the store inside this object. Living on the heap, the
    // store keeps its address when the pointer is returned, but the caller must hold on to that
    // pointer for as long as purchases are wanted.
    auto connection = std::make_unique<StoreConnection>(std::move(settings));
    PurchaseManager::Services services;
    services.onRegistered = [](const std::string&) { Ads::AdManager::Instance().OnProductsOwned(); };
    services.sendPurchaseEvent = [](const Product& product) {
        const ProductMetadata m = product.GetMetadata();
        Analytics::AnalyticsManager::Instance().SendPurchaseEvent({product.StoreSpecificId, m.localizedPrice, m.isoCurrencyCode, product.GetReceipt()});
    };
    PurchaseManager::Instance().Connect(connection->Store(), std::move(services));
    return connection;
}

void AddStoreStateSection(engine::StateReport& report, StoreConnection& store) {
    // The section keeps a reference, so the connection must outlive the report's use of it. The
    // values are read each time the section is produced. "purchasing" is false when the manager
    // has no adapter.
    report.AddSection("purchases", [&store] {
        const PurchaseManager& m = PurchaseManager::Instance();
        const Simulated::SimulatedStoreSettings& s = store.Store().Settings();
        return nlohmann::json{
            {"store",
             {{"outcome", std::string(Simulated::ToString(s.outcome))},
              {"initFails", s.initFails},
              {"answerFrames", s.answerFrames},
              {"initialized", store.Store().IsInitialized()},
              {"purchasesAsked", store.Store().PurchasesAsked()}}},
            {"owned", m.PurchasedProducts()},
            {"buttonsEnabled", m.IsAvailableButton()},
            {"purchasing", m.Adapter() && m.Adapter()->IsPurchasing()},
        };
    });
}

void RegisterStoreScriptSteps(engine::ScriptStepRegistry& registry) {
    registry.Register("store", [](engine::StepReader& r) -> std::unique_ptr<engine::ScriptStep> {
        std::string overrides = r.String("store");
        // A throwaway object checks the text when the step is read, so a typing mistake is
        // reported then and not when the step runs. Its default settings don't matter, as whether
        // a pair is accepted doesn't depend on the values already held.
        Simulated::SimulatedStoreSettings probe;
        std::string error;
        if (!probe.ApplyOverrides(overrides, error)) r.Fail("store", error);
        return std::make_unique<StoreScriptStep>(std::move(overrides));
    });
}

}  // namespace VedazEvarav::Store
