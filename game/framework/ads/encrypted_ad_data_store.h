#pragma once
// The ad manager's counters ("AdData") in the enciphered preferences. A record kept in the clear by
// earlier builds is moved in once; a record that is not AdData is moved aside (logged) and the
// counters start from zero.
#include "game/framework/ads/ad_services.h"

namespace VedazEvarav::Ads {

class EncryptedAdDataStore final : public AdDataStore {
public:
    std::optional<std::string> Load(const std::string& key) override;
    void Save(const std::string& key, const std::string& text) override;
    void Delete(const std::string& key) override;
};

}  // namespace VedazEvarav::Ads
