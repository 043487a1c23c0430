/*
 * Gives the service's enum values their text names and looks products up in its catalogue by id.
 */
#include "game/framework/store/purchase_service.h"

namespace VedazEvarav::Store {

const char* ToString(ProductType type) {
    switch (type) {
        case ProductType::Consumable: return "Consumable";
        case ProductType::NonConsumable: return "NonConsumable";
        case ProductType::Subscription: return "Subscription";
    }
    // Reached only by a value outside the enum, such as an integer 5 cast to ProductType; the
    // function then still returns a valid string.
    return "Consumable";
}

const char* ToString(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

// Compares the catalogue id, not storeSpecificId, and the first match wins. The pointer refers
// into the Products() list, so it must not be kept past a change to that list.
const ServiceProduct* PurchaseService::WithId(const std::string& id) const {
    for (const ServiceProduct& p : Products()) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

}  // namespace VedazEvarav::Store
