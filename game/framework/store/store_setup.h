#pragma once
// The app's way in to purchases: the simulated store of ours (content/settings/SimulatedStore.json,
// changed by --store), the run's PurchaseManager connected over it, reporting purchases to
// analytics and dropping the banner once an ad-removing product is owned; the "purchases" state
// section and the "store" script step.
//
//   auto store = ConnectStore({args.store}, error);   // none on a bad --store
//   AddStoreStateSection(report, *store);
#include <memory>
#include <optional>
#include <string>

#include "game/framework/store/simulated/simulated_store.h"

namespace engine {
class ScriptStepRegistry;
class StateReport;
}  // namespace engine

namespace VedazEvarav::Store {

struct StoreOptions {
    std::optional<std::string> overrides;  // --store
};

class StoreConnection {
public:
    explicit StoreConnection(Simulated::SimulatedStoreSettings settings);
    ~StoreConnection();
    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;
    Simulated::SimulatedStore& Store() { return store_; }

private:
    Simulated::SimulatedStore store_;
};

// None, with `error` naming the bad pair, when --store cannot be read.
[[nodiscard]] std::unique_ptr<StoreConnection> ConnectStore(const StoreOptions& options, std::string& error);

// "purchases": the store's settings, the owned products, the buttons and whether they take presses.
void AddStoreStateSection(engine::StateReport& report, StoreConnection& store);

// {"store": "outcome=cancel"} changes the simulated store from that step on.
void RegisterStoreScriptSteps(engine::ScriptStepRegistry& registry);

}  // namespace VedazEvarav::Store
