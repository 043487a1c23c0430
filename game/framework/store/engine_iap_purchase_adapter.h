#pragma once
// The adapter over the platform's purchase service, and the service's listener: it starts the
// service at once (queueing the callbacks of whoever asks meanwhile), runs one purchase at a
// time, records and reports every purchase the service delivers (also those no button started,
// such as purchases left over from an earlier run) and maps the store's failure reasons.
#include <functional>
#include <string>
#include <vector>

#include "game/framework/store/purchase_adapter.h"
#include "game/framework/store/purchase_service.h"

namespace VedazEvarav::Store {

class EngineIapPurchaseAdapter final : public IPurchaseAdapter, public StoreListener {
public:
    // What a processed purchase is handed to: the manager records it and reports it.
    using Processed = std::function<void(const Product&)>;

    EngineIapPurchaseAdapter(PurchaseService& service, Processed processed, std::function<bool()> networkReachable);

    void InitializePurchasing(Success onSuccess, Failure onFailure);

    ProductPtr GetProduct(const std::string& productId) const override;
    void LoadProductInfo(const std::string& productId, ProductSuccess onSuccess, ProductFailure onFailure) override;
    void LoadProductsInfo(ProductsSuccess onSuccess, Failure onFailure) override;
    void Purchase(const std::string& productId, ProductSuccess onSuccess, ProductFailure onFailure) override;
    // Off the Apple platforms the stores restore by themselves: NotSupported at once.
    void RestorePurchases(Success onSuccess, Failure onFailure) override;
    bool IsValidProduct(const Product& product) const override;

    bool IsPurchasing() const { return isPurchasing_; }

    // --- StoreListener ---
    void OnInitialized() override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    ProcessingResult ProcessPurchase(const ServiceProduct& product) override;
    void OnPurchaseFailed(const ServiceProduct& product, PurchaseFailureReason reason) override;

    static PurchaseError MapFailure(PurchaseFailureReason reason);

private:
    PurchaseService& service_;
    Processed processed_;
    std::function<bool()> networkReachable_;
    std::vector<Success> eventsOnSuccessInitialize_;
    std::vector<Failure> eventsOnFailureInitialize_;
    bool isInitializing_ = false;
    ProductSuccess onSuccessPurchase_;
    ProductFailure onFailurePurchase_;
    bool isPurchasing_ = false;
};

}  // namespace VedazEvarav::Store
