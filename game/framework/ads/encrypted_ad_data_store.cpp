/*
 * Passes the counters' text to and from EncryptedRecords unchanged, but parses it on load so that
 * callers receive only text AdData accepts.
 */
#include "game/framework/ads/encrypted_ad_data_store.h"

#include "game/framework/ads/ad_types.h"
#include "game/persistence/encrypted_records.h"

namespace VedazEvarav::Ads {

using IOUtility::EncryptedRecords;

std::optional<std::string> EncryptedAdDataStore::Load(const std::string& key) {
    std::optional<std::string> text = EncryptedRecords::Load(key);
    if (!text) return std::nullopt;
    bool ok = false;
    // The parsed value is dropped; only ok matters, and the stored text itself is returned.
    AdData::FromJsonText(*text, ok);
    if (!ok) {
        EncryptedRecords::MoveAside(key, "it is not an ad counter record");
        return std::nullopt;
    }
    return text;
}

void EncryptedAdDataStore::Save(const std::string& key, const std::string& text) { EncryptedRecords::Save(key, text); }

void EncryptedAdDataStore::Delete(const std::string& key) { EncryptedRecords::Delete(key); }

}  // namespace VedazEvarav::Ads
