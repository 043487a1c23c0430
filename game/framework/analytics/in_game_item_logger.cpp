/*
 * Turns item and coin changes into analytics events, with the sign of the count choosing between
 * gain and spending. Every call ends in GetItem, so the omit sets and the zero rule are applied in
 * one place.
 */
#include "game/framework/analytics/in_game_item_logger.h"

#include <limits>

#include "game/framework/analytics/analytics_manager.h"
#include "game/framework/analytics/default_event_keys.h"

namespace VedazEvarav::Analytics {

void InGameItemLogger::GetItem(std::string_view itemType, std::string_view itemId, std::int32_t count) {
    if (count > 0) {
        if (LogOmmitTypeForGet.contains(itemType)) return;
        AnalyticsManager::Instance().SendEvent(DefaultEventKeys::CreateGetAnyItemEventKey(itemType), std::string(itemId), count);
    } else if (count < 0) {
        // The set is chosen by the final sign, not by the method called: ConsumeItem with -2
        // arrives here as a gain of 2 and is checked against the set for gains.
        if (LogOmmitTypeForConsume.contains(itemType)) return;
        AnalyticsManager::Instance().SendEvent(DefaultEventKeys::CreateConsumeAnyItemEventKey(itemType), std::string(itemId), count);
    }
}

// Spending a negative count is a gain; the lowest int has no negation and is held at the largest gain.
void InGameItemLogger::ConsumeItem(std::string_view itemType, std::string_view itemId, std::int32_t count) {
    // Spending 3 becomes GetItem with -3, which reports a consume event of quantity -3.
    GetItem(itemType, itemId, count == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -count);
}

void InGameItemLogger::ConsumeVirtualCoin(std::string_view coinType, std::int32_t coin) { ConsumeItem("virtualcoin", coinType, coin); }

}  // namespace VedazEvarav::Analytics
