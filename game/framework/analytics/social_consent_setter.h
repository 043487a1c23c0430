#pragma once
// Passes the player's tracking decision to the social SDK: refused tracking sets limited data use
// ("LDU", country 0, state 0: the SDK works out the region itself); allowed tracking clears it.
// The advertiser-tracking switch gets the decision too (it matters on iPhones only).
#include "game/framework/analytics/local_backends.h"

namespace VedazEvarav::Analytics {

class SocialConsentSetter {
public:
    static void SetConsent(LocalSocialSdk& sdk, bool consent) {
        if (consent) sdk.SetDataProcessingOptions({});
        else sdk.SetDataProcessingOptions({"LDU"});
        sdk.SetAdvertiserTrackingEnabled(consent);
    }
};

}  // namespace VedazEvarav::Analytics
