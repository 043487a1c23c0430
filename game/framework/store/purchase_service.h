#pragma once
// The platform's in-app purchase service, as the purchase adapter sees it: a product catalogue,
// an asynchronous start-up, purchases answered through a listener on a later frame, restores.
// No store runs on this machine: simulated/simulated_store.h is ours, named as such.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace VedazEvarav::Store {

enum class ProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// The store's own texts and price of a product, in the player's language and currency.
struct ProductMetadata {
    std::string localizedTitle, localizedDescription, localizedPriceString;
    double localizedPrice = 0.0;
    std::string isoCurrencyCode;
};

struct ServiceProduct {
    std::string id;               // the catalogue id
    std::string storeSpecificId;  // the store's own id
    ProductType type = ProductType::Consumable;
    ProductMetadata metadata;
    bool availableToPurchase = true;
    // Set on a purchased product.
    std::string transactionId, receipt;
};

enum class InitializationFailureReason : std::int32_t { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
enum class PurchaseFailureReason : std::int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
enum class ProcessingResult { Complete, Pending };

const char* ToString(ProductType type);
const char* ToString(PurchaseFailureReason reason);

// Told of the service's answers, always on the main thread and never inside the call that asked.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // A purchase to record: one just made, or one left over from before (at start-up).
    virtual ProcessingResult ProcessPurchase(const ServiceProduct& product) = 0;
    virtual void OnPurchaseFailed(const ServiceProduct& product, PurchaseFailureReason reason) = 0;
};

class PurchaseService {
public:
    virtual ~PurchaseService() = default;
    // Starts the service; the listener must outlive it.
    virtual void Initialize(StoreListener& listener) = 0;
    virtual bool IsInitialized() const = 0;
    // The catalogue with the store's answers (after start-up).
    virtual const std::vector<ServiceProduct>& Products() const = 0;
    const ServiceProduct* WithId(const std::string& id) const;
    virtual void InitiatePurchase(const std::string& productId, const std::string& developerPayload) = 0;
    // Whether the store can be reached (the device's network).
    virtual bool IsReachable() const = 0;
};

}  // namespace VedazEvarav::Store
