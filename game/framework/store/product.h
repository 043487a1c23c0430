#pragma once
// A product of the catalogue as the framework hands it around: its ids and type, the store's texts
// and price, and once bought its transaction and receipt. EngineIapProduct answers from a copy of
// the purchase service's product, so it stays valid whatever the service does later.
#include <memory>
#include <string>

#include "game/framework/store/purchase_service.h"

namespace VedazEvarav::Store {

class Product {
public:
    Product(std::string productId, ProductType type, std::string storeSpecificId)
        : ProductId(std::move(productId)), Type(type), StoreSpecificId(std::move(storeSpecificId)) {}
    virtual ~Product() = default;

    const std::string ProductId;
    const ProductType Type;
    const std::string StoreSpecificId;

    virtual const ServiceProduct& GetDefinition() const = 0;
    virtual ProductMetadata GetMetadata() const = 0;
    virtual bool IsAvailableToPurchase() const = 0;
    virtual std::string GetTransactionID() const = 0;
    virtual std::string GetReceipt() const = 0;
    bool HasReceipt() const { return !GetReceipt().empty(); }
};

using ProductPtr = std::shared_ptr<const Product>;

class EngineIapProduct final : public Product {
public:
    explicit EngineIapProduct(ServiceProduct product)
        : Product(product.id, product.type, product.storeSpecificId), product_(std::move(product)) {}
    const ServiceProduct& GetDefinition() const override { return product_; }
    ProductMetadata GetMetadata() const override { return product_.metadata; }
    bool IsAvailableToPurchase() const override { return product_.availableToPurchase; }
    std::string GetTransactionID() const override { return product_.transactionId; }
    std::string GetReceipt() const override { return product_.receipt; }

    static ProductPtr Wrap(const ServiceProduct& product) { return std::make_shared<EngineIapProduct>(product); }

private:
    ServiceProduct product_;
};

}  // namespace VedazEvarav::Store
