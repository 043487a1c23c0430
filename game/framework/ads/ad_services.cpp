#include "game/framework/ads/ad_services.h"

#include <algorithm>

#include "engine/platform/preference_store.h"

namespace VedazEvarav::Ads {

bool NoPurchasesStandIn::HasAnyOfProduct(const std::vector<std::string>& productIds) const {
    return std::any_of(productIds.begin(), productIds.end(),
                       [this](const std::string& id) { return std::find(owned.begin(), owned.end(), id) != owned.end(); });
}

int RecordingAnalyticsStandIn::Count(const std::string& name) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.name == name; }));
}

std::optional<std::string> PlainPrefsAdDataStoreStandIn::Load(const std::string& key) {
    engine::PreferenceStore& store = engine::PreferenceStore::Installed();
    if (!store.Has(key)) return std::nullopt;
    return store.GetString(key);
}

void PlainPrefsAdDataStoreStandIn::Save(const std::string& key, const std::string& text) {
    engine::PreferenceStore::Installed().SetString(key, text);
}

void PlainPrefsAdDataStoreStandIn::Delete(const std::string& key) { engine::PreferenceStore::Installed().Delete(key); }

}  // namespace VedazEvarav::Ads
