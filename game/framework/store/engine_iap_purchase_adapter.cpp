/*
 * Drives one purchase service and turns its listener calls into the callbacks of whoever asked.
 * Product loads go through InitializePurchasing, so a request made before the service is up waits
 * in a pair of queues until OnInitialized or OnInitializeFailed empties them. A purchase passes
 * its checks, parks its callbacks in a single slot guarded by isPurchasing_, and ends in
 * ProcessPurchase or OnPurchaseFailed. Products are handed out as wrapped copies.
 */
#include "game/framework/store/engine_iap_purchase_adapter.h"

#include <utility>

#include "engine/core/log.h"

namespace VedazEvarav::Store {

const char* ToString(PurchaseError error) {
    switch (error) {
        case PurchaseError::Processing: return "Processing";
        case PurchaseError::FailedToInitalize: return "FailedToInitalize";
        case PurchaseError::InvalidItem: return "InvalidItem";
        case PurchaseError::NetworkUnavailable: return "NetworkUnavailable";
        case PurchaseError::NotSupported: return "NotSupported";
        case PurchaseError::DeviceSettingsUnavailable: return "DeviceSettingsUnavailable";
        case PurchaseError::StoreError: return "StoreError";
        case PurchaseError::UserCancelled: return "UserCancelled";
        case PurchaseError::Unknown: return "Unknown";
    }
    return "Unknown";
}

EngineIapPurchaseAdapter::EngineIapPurchaseAdapter(PurchaseService& service, Processed processed, std::function<bool()> networkReachable)
    : service_(service), processed_(std::move(processed)), networkReachable_(std::move(networkReachable)) {
    // All members are set by now, so the service may call the listener back while it starts.
    InitializePurchasing([] {}, [](PurchaseError) {});
}

void EngineIapPurchaseAdapter::InitializePurchasing(Success onSuccess, Failure onFailure) {
    if (service_.IsInitialized()) {
        if (onSuccess) onSuccess();
        return;
    }
    // Queued before Initialize is called, so an answer given inside that call still reaches this
    // caller. Callers that arrive while isInitializing_ is set only join the queues and do not
    // start the service twice.
    eventsOnSuccessInitialize_.push_back(std::move(onSuccess));
    eventsOnFailureInitialize_.push_back(std::move(onFailure));
    if (isInitializing_) return;
    isInitializing_ = true;
    service_.Initialize(*this);
}

void EngineIapPurchaseAdapter::OnInitialized() {
    isInitializing_ = false;
    // The queue is moved out before it is run, so a callback that calls back into the adapter
    // cannot change the vector being walked.
    std::vector<Success> waiting = std::move(eventsOnSuccessInitialize_);
    eventsOnSuccessInitialize_.clear();
    eventsOnFailureInitialize_.clear();
    for (auto& done : waiting) {
        if (done) done();
    }
}

void EngineIapPurchaseAdapter::OnInitializeFailed(InitializationFailureReason reason) {
    // Cleared first, so a failure callback may call InitializePurchasing again and begin a new
    // attempt. Its callbacks then land in the emptied queues, not in the list being run.
    isInitializing_ = false;
    engine::Log::Warning("EngineIapPurchaseAdapter: the store did not start (" + std::to_string(static_cast<int>(reason)) + ")");
    std::vector<Failure> waiting = std::move(eventsOnFailureInitialize_);
    eventsOnSuccessInitialize_.clear();
    eventsOnFailureInitialize_.clear();
    for (auto& failed : waiting) {
        if (failed) failed(PurchaseError::FailedToInitalize);
    }
}

ProductPtr EngineIapPurchaseAdapter::GetProduct(const std::string& productId) const {
    const ServiceProduct* p = service_.IsInitialized() ? service_.WithId(productId) : nullptr;
    return p ? EngineIapProduct::Wrap(*p) : nullptr;
}

// When the service is already up, the answer comes inside this call. A known product that is not
// for sale is passed along with InvalidItem, while an unknown id gives a null product with the
// same error; PurchaseButton relies on that difference for its log line.
void EngineIapPurchaseAdapter::LoadProductInfo(const std::string& productId, ProductSuccess onSuccess, ProductFailure onFailure) {
    InitializePurchasing(
        [this, productId, onSuccess, onFailure] {
            ProductPtr product = GetProduct(productId);
            if (product && product->IsAvailableToPurchase()) onSuccess(product);
            else onFailure(product, PurchaseError::InvalidItem);
        },
        [onFailure](PurchaseError error) { onFailure(nullptr, error); });
}

void EngineIapPurchaseAdapter::LoadProductsInfo(ProductsSuccess onSuccess, Failure onFailure) {
    InitializePurchasing(
        [this, onSuccess] {
            std::vector<ProductPtr> all;
            for (const ServiceProduct& p : service_.Products()) {
                if (p.availableToPurchase) all.push_back(EngineIapProduct::Wrap(p));
            }
            onSuccess(std::move(all));
        },
        onFailure);
}

void EngineIapPurchaseAdapter::Purchase(const std::string& productId, ProductSuccess onSuccess, ProductFailure onFailure) {
    // A second request leaves the parked callbacks of the running purchase untouched and gets
    // Processing, which PurchaseManager treats apart from the other errors.
    if (isPurchasing_) {
        engine::Log::Error("You must forbid users' input!");
        onFailure(nullptr, PurchaseError::Processing);
        return;
    }
    // GetProduct is also null while the service is not initialized, so a purchase asked for that
    // early ends in InvalidItem. Unlike the loads, it does not wait for the start.
    ProductPtr product = GetProduct(productId);
    if (!product || !product->IsAvailableToPurchase()) {
        onFailure(product, PurchaseError::InvalidItem);
        return;
    }
    if (!service_.IsReachable() || (networkReachable_ && !networkReachable_())) {
        onFailure(product, PurchaseError::NetworkUnavailable);
        return;
    }
    // Parked and flagged before InitiatePurchase, so a result delivered inside that call finds
    // them.
    onSuccessPurchase_ = std::move(onSuccess);
    onFailurePurchase_ = std::move(onFailure);
    isPurchasing_ = true;
    // The Android store takes an empty developer payload.
    service_.InitiatePurchase(productId, "");
}

void EngineIapPurchaseAdapter::RestorePurchases(Success, Failure onFailure) {
    if (onFailure) onFailure(PurchaseError::NotSupported);
}

bool EngineIapPurchaseAdapter::IsValidProduct(const Product& product) const {
    if (!product.IsAvailableToPurchase()) return false;
    if (!product.HasReceipt()) {
        engine::Log::Warning("Product \"" + product.ProductId + "\" should have a valid receipt");
        return false;
    }
    // No store here sells subscriptions; a subscription would need the store's reader.
    return product.Type != ProductType::Subscription;
}

ProcessingResult EngineIapPurchaseAdapter::ProcessPurchase(const ServiceProduct& product) {
    isPurchasing_ = false;
    // Taken out of the slot before anything is called, so a callback can start the next purchase
    // without its parked callbacks being wiped here. With no caller waiting both are empty and
    // only processed_ runs.
    ProductFailure failed = std::exchange(onFailurePurchase_, {});
    ProductSuccess succeeded = std::exchange(onSuccessPurchase_, {});
    if (product.id.empty()) {
        if (failed) failed(nullptr, PurchaseError::InvalidItem);
        return ProcessingResult::Pending;
    }
    ProductPtr wrapped = EngineIapProduct::Wrap(product);
    // Must run before the success callback: PurchaseManager records the product here, and its
    // success callback then updates buttons that read the owned list. Complete is returned only
    // after both have run.
    if (processed_) processed_(*wrapped);
    if (succeeded) succeeded(wrapped);
    return ProcessingResult::Complete;
}

void EngineIapPurchaseAdapter::OnPurchaseFailed(const ServiceProduct& product, PurchaseFailureReason reason) {
    isPurchasing_ = false;
    onSuccessPurchase_ = {};
    ProductFailure failed = std::exchange(onFailurePurchase_, {});
    engine::Log::Info("purchase of " + product.id + " failed: " + ToString(reason));
    if (failed) failed(EngineIapProduct::Wrap(product), MapFailure(reason));
}

// Several reasons fold into one error: a pending purchase, an invalid signature, a declined
// payment and a duplicate transaction all become StoreError. The return after the switch catches
// values outside the enum.
PurchaseError EngineIapPurchaseAdapter::MapFailure(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return PurchaseError::DeviceSettingsUnavailable;
        case PurchaseFailureReason::ExistingPurchasePending: return PurchaseError::StoreError;
        case PurchaseFailureReason::ProductUnavailable: return PurchaseError::InvalidItem;
        case PurchaseFailureReason::SignatureInvalid: return PurchaseError::StoreError;
        case PurchaseFailureReason::UserCancelled: return PurchaseError::UserCancelled;
        case PurchaseFailureReason::PaymentDeclined: return PurchaseError::StoreError;
        case PurchaseFailureReason::DuplicateTransaction: return PurchaseError::StoreError;
        case PurchaseFailureReason::Unknown: return PurchaseError::Unknown;
    }
    return PurchaseError::Unknown;
}

}  // namespace VedazEvarav::Store
