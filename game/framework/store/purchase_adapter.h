#pragma once
// What the purchase manager asks of the purchase service, and the answers it gets. Each callback
// is called once, on the main thread; never inside the call unless the call fails at once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/framework/store/product.h"

namespace VedazEvarav::Store {

enum class PurchaseError : std::int32_t {
    Processing = 0,
    FailedToInitalize = 1,
    InvalidItem = 2,
    NetworkUnavailable = 3,
    NotSupported = 4,
    DeviceSettingsUnavailable = 5,
    StoreError = 6,
    UserCancelled = 7,
    Unknown = 8,
};

const char* ToString(PurchaseError error);

class IPurchaseAdapter {
public:
    using ProductSuccess = std::function<void(ProductPtr)>;
    using ProductFailure = std::function<void(ProductPtr, PurchaseError)>;  // the product may be none
    using ProductsSuccess = std::function<void(std::vector<ProductPtr>)>;
    using Failure = std::function<void(PurchaseError)>;
    using Success = std::function<void()>;

    virtual ~IPurchaseAdapter() = default;
    // None when the service has not started or has no such product.
    virtual ProductPtr GetProduct(const std::string& productId) const = 0;
    virtual void LoadProductInfo(const std::string& productId, ProductSuccess onSuccess, ProductFailure onFailure) = 0;
    virtual void LoadProductsInfo(ProductsSuccess onSuccess, Failure onFailure) = 0;
    virtual void Purchase(const std::string& productId, ProductSuccess onSuccess, ProductFailure onFailure) = 0;
    virtual void RestorePurchases(Success onSuccess, Failure onFailure) = 0;
    virtual bool IsValidProduct(const Product& product) const = 0;
};

}  // namespace VedazEvarav::Store
