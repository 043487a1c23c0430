/*
 * Converts the consent record to and from JSON, and decides whether a record is settled and
 * whether a region code is on the privacy list. Reading is strict about the record being an object
 * but lenient about its fields, where an unusable value becomes Undefined.
 */
#include "game/framework/consent/consent_data.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

namespace VedazEvarav::Consent {
namespace {

// A missing field, a string or a fraction such as 1.0 gives Undefined, as does an integer such as
// 7.
Ternary ReadTernary(const nlohmann::json& j, const char* name) {
    if (!j.contains(name) || !j[name].is_number_integer()) return Ternary::Undefined;
    const auto v = j[name].get<long long>();
    return v == -1 ? Ternary::False : v == 1 ? Ternary::True : Ternary::Undefined;
}

// Keep the count in step with the list: a shorter list still compiles and leaves empty entries,
// which would match an empty region code.
constexpr std::array<std::string_view, 68> kPrivacySensitiveRegions = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV", "LT",
    "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "GF", "GP", "MQ", "ME", "YT", "RE",
    "MF", "GI", "AX", "PM", "GL", "BL", "SX", "AW", "CW", "WF", "PF", "NC", "TF", "AI", "BM", "IO", "VG",
    "KY", "FK", "MS", "PN", "SH", "GS", "TC", "AD", "LI", "MC", "SM", "VA", "JE", "GG", "NO", "IS", "CH",
};

}  // namespace

bool ConsentData::IsDecided() const {
    switch (IsSensitiveRegionForBrisk) {
        case Ternary::Undefined: return false;
        // A refusal counts as decided too; only a missing answer keeps the record open.
        case Ternary::True: return ConsentToBrisk != Ternary::Undefined;
        case Ternary::False: return true;
    }
    return false;
}

void to_json(nlohmann::json& j, const ConsentData& d) {
    j = {{"IsSensitiveRegionForBrisk", static_cast<int>(d.IsSensitiveRegionForBrisk)}, {"ConsentToBrisk", static_cast<int>(d.ConsentToBrisk)}};
}

void from_json(const nlohmann::json& j, ConsentData& d) {
    // Thrown before either field is assigned, so the caller's record keeps its old values.
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "the consent record is not an object", &j);
    d.IsSensitiveRegionForBrisk = ReadTernary(j, "IsSensitiveRegionForBrisk");
    d.ConsentToBrisk = ReadTernary(j, "ConsentToBrisk");
}

// The comparison is exact: "DE" matches, "de" does not.
bool IsPrivacySensitiveRegion(const std::string& regionCode) {
    for (std::string_view r : kPrivacySensitiveRegions) {
        if (r == regionCode) return true;
    }
    return false;
}

}  // namespace VedazEvarav::Consent
