#pragma once
// What an ad network reports for one paid impression, as the analytics services forward it. The
// ad manager fills it from its own revenue record.
#include <string>

namespace VedazEvarav::Analytics {

struct AdRevenueReport {
    double Revenue = 0.0;
    std::string CurrencyCode;
    std::string AdType;  // "Interstitial", "Rewarded" or "Banner"
    std::string AdNetwork;
    std::string AdUnitId;
    std::string AdPlacementId;
};

// A bought product as the attribution service needs it: the store's id, the price shown to the
// player in its currency, and the store's receipt (JSON with "Store", "TransactionID", "Payload").
struct PurchasedProduct {
    std::string StoreProductId;
    double LocalizedPrice = 0.0;
    std::string IsoCurrencyCode;
    std::string Receipt;
};

}  // namespace VedazEvarav::Analytics
