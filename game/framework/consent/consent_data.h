#pragma once
// The player's consent record, kept enciphered under "consent": whether the device is in a
// privacy-sensitive region (computed once per installation) and the answer to the consent dialog.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/kit/ternary.h"

namespace VedazEvarav::Consent {

struct ConsentData {
    Ternary IsSensitiveRegionForBrisk = Ternary::Undefined;
    Ternary ConsentToBrisk = Ternary::Undefined;

    // Unknown region: not decided; a sensitive one: decided once answered; otherwise decided.
    bool IsDecided() const;
};

// {"IsSensitiveRegionForBrisk": -1|0|1, "ConsentToBrisk": -1|0|1}; a number outside the three
// reads as Undefined.
void to_json(nlohmann::json& j, const ConsentData& d);
void from_json(const nlohmann::json& j, ConsentData& d);

// The 68 two-letter region codes where consent must be asked for before tracking.
bool IsPrivacySensitiveRegion(const std::string& regionCode);

}  // namespace VedazEvarav::Consent
