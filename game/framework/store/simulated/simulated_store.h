#pragma once
// A store of ours, standing in for the platform's in-app purchase service (none runs on this
// machine): its catalogue comes from content/settings/SimulatedStore.json, and it answers start-up,
// purchases and restores like a real store, on a later frame. What a purchase comes to is a
// setting: success, pending (another purchase of the player's still waits), cancel (the player
// closed the store's sheet), decline (the payment was refused) or offline (the store cannot be
// reached); the runner's --store option and "store" script step change it ("outcome=cancel").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/system_language.h"
#include "game/framework/store/purchase_service.h"

namespace engine {
class SettingsReader;
}

namespace VedazEvarav::Store::Simulated {

enum class StoreOutcome { Success, Pending, Cancel, Decline, Offline };
std::string_view ToString(StoreOutcome outcome);

struct CatalogEntry {
    std::string id, storeSpecificId;
    ProductType type = ProductType::Consumable;
    double price = 0.0;
    std::string currency = "USD", priceString;
    std::string titleEnglish, titleJapanese, titleChinese;
    std::string descriptionEnglish, descriptionJapanese, descriptionChinese;
    void Read(engine::SettingsReader& r);
};

struct SimulatedStoreSettings {
    static constexpr const char* kAssetName = "SimulatedStore";
    int answerFrames = 2;  // frames from a call to its answer, 1 or more
    bool initFails = false;
    StoreOutcome outcome = StoreOutcome::Success;
    std::vector<CatalogEntry> products;

    void Read(engine::SettingsReader& r);
    // "outcome=success|pending|cancel|decline|offline", "init=ok|fail", "frames=N" (1 to 600),
    // separated by commas. False with `error` naming the pair on a bad one; nothing changed then.
    bool ApplyOverrides(std::string_view text, std::string& error);
};

class SimulatedStore final : public PurchaseService {
public:
    SimulatedStore(SimulatedStoreSettings settings, engine::SystemLanguage language);
    ~SimulatedStore() override;

    void Initialize(StoreListener& listener) override;
    bool IsInitialized() const override { return initialized_; }
    const std::vector<ServiceProduct>& Products() const override { return products_; }
    void InitiatePurchase(const std::string& productId, const std::string& developerPayload) override;
    bool IsReachable() const override { return settings_.outcome != StoreOutcome::Offline; }

    const SimulatedStoreSettings& Settings() const { return settings_; }
    void SetSettings(const SimulatedStoreSettings& settings);
    int PurchasesAsked() const { return purchasesAsked_; }

private:
    // Runs `action` `frames` frames from now on the main thread, unless the store has gone.
    void Later(int frames, std::function<void()> action);

    SimulatedStoreSettings settings_;
    engine::SystemLanguage language_;
    std::vector<ServiceProduct> products_;
    StoreListener* listener_ = nullptr;
    bool initialized_ = false, initializing_ = false;
    int purchasesAsked_ = 0;
    int transactions_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace VedazEvarav::Store::Simulated
