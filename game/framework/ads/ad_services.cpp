#include "game/framework/ads/ad_services.h"

#include <algorithm>

namespace VedazEvarav::Ads {

bool NoPurchasesStandIn::HasAnyOfProduct(const std::vector<std::string>& productIds) const {
    // False when either list is empty; one owned id is enough.
    return std::any_of(productIds.begin(), productIds.end(),
                       [this](const std::string& id) { return std::find(owned.begin(), owned.end(), id) != owned.end(); });
}

}  // namespace VedazEvarav::Ads
