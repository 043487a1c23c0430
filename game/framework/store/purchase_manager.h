#pragma once
// The framework's purchase manager: the products the player owns (kept enciphered under
// "PurchaseDataKey", in the order first bought), purchases and restores through the adapter over
// the platform's purchase service, and the on-screen purchase buttons kept in step (all disabled
// while a purchase runs). The ad manager asks it whether an ad-removing product is owned.
//
// A settings asset (content/settings/PurchaseManager.json, no fields yet), joined to the run with
// Connect (the purchase service). Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/initializable.h"
#include "engine/platform/settings_asset.h"
#include "game/framework/ads/ad_services.h"
#include "game/framework/store/engine_iap_purchase_adapter.h"
#include "game/framework/store/purchase_adapter.h"
#include "game/kit/game_event.h"

namespace VedazEvarav::Store {

// A purchase or restore button the manager keeps in step.
class IPurchaseButton {
public:
    virtual ~IPurchaseButton() = default;
    virtual void UpdateButton() = 0;
    virtual void EnableButton(bool enable) = 0;
};

struct PurchaseData {
    std::vector<std::string> PurchasedProducts;
};

class PurchaseManager final : public engine::SettingsObject<PurchaseManager>, public engine::IInitializable, public Ads::AdPurchases {
public:
    static constexpr const char* kAssetName = "PurchaseManager";
    static constexpr const char* PurchaseDataKey = "PurchaseDataKey";
    static constexpr const char* RemoveAdsProductId = "com.sparkwellgo.removeads";
    using Error = PurchaseError;

    struct Services {
        // Whether the device reaches the network; the application status detector's probe when none.
        std::function<bool()> networkReachable;
        // Told of every product recorded as owned (the ad manager drops the banner at once).
        std::function<void(const std::string& productId)> onRegistered;
        // Told after every purchase is reported to analytics.
        std::function<void(const Product&)> sendPurchaseEvent;
    };

    PurchaseManager();
    ~PurchaseManager() override;
    void Read(engine::SettingsReader& r);
    // Loads the owned list once.
    void Init() override;
    bool IsInitialized() const override { return initialized_; }

    // Makes the adapter over `service`, which starts it at once; Disconnect lets go of both.
    void Connect(PurchaseService& service, Services services);
    void Disconnect();
    bool IsConnected() const { return adapter_ != nullptr; }

    bool HasProduct(const std::string& productId) const;
    bool HasAnyOfProduct(const std::vector<std::string>& productIds) const override;
    ProductPtr GetProduct(const std::string& productId) const;
    // A missing callback is an argument error: logged, nothing else happens.
    void LoadProductInfo(const std::string& productId, IPurchaseAdapter::ProductSuccess onSuccess, IPurchaseAdapter::ProductFailure onFailure);
    void LoadProductsInfo(IPurchaseAdapter::ProductsSuccess onSuccess, IPurchaseAdapter::Failure onFailure);
    void Purchase(const std::string& productId, IPurchaseAdapter::ProductSuccess onSuccess, IPurchaseAdapter::ProductFailure onFailure);
    void RestorePurchases(IPurchaseAdapter::Success onSuccess, IPurchaseAdapter::Failure onFailure);
    // A consumable is never recorded; any other product once.
    void RegisterPurchasedProduct(const Product& product);
    void UpdateSubscriptionStatus(const std::vector<std::string>& targets);

    void AddButton(IPurchaseButton& button);
    void RemoveButton(IPurchaseButton& button);
    bool IsAvailableButton() const { return isAvailableButton_; }
    // True on the Apple platforms only; this game runs on none.
    static bool IsPlatformToRestore() { return false; }
    // The debug command: forgets every owned product.
    void ResetData();

    const std::vector<std::string>& PurchasedProducts() const;
    EngineIapPurchaseAdapter* Adapter() const { return adapter_.get(); }

private:
    void Save();
    void UpdateAllButtons();
    void EnableAllButtons();
    void DisableAllButtons();

    bool initialized_ = false;
    PurchaseData data_;
    Services services_;
    std::unique_ptr<EngineIapPurchaseAdapter> adapter_;
    std::vector<IPurchaseButton*> buttons_;
    bool isAvailableButton_ = true;
};

}  // namespace VedazEvarav::Store
