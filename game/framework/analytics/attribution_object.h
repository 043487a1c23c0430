#pragma once
// The wrapper of the attribution SDK (here its local stand-in): start-up with the app token,
// the on/off switch, events by token, purchases and ad revenue. A framework singleton component.
#include <map>
#include <string>
#include <string_view>

#include "game/framework/analytics/ad_revenue_report.h"
#include "game/kit/framework_singleton.h"
#include "game/kit/game_event.h"

namespace VedazEvarav::Analytics {

class AttributionObject : public SingletonComponent<AttributionObject> {
public:
    static constexpr std::string_view kTypeName = "AttributionObject";

    void Init(const std::string& appToken);
    // Switching on also reports measurement consent as granted.
    void SetEnabled(bool enabled);
    void SendEvent(const std::string& eventToken, const std::map<std::string, std::string>& parameters);
    void SendPuchaseEvent(const PurchasedProduct& product, const std::string& transactionId);
    void SendAdRevenueEvent(const AdRevenueReport& revenue);
    void UpdateConversionValue(int /*value*/) {}

protected:
    void OnSingletonDestroy() override;

private:
    QuillonUtilities::ListenerId suspendListener_ = 0;
    QuillonUtilities::ListenerId resumeListener_ = 0;
};

}  // namespace VedazEvarav::Analytics
