/*
 * Fills the pass phrases and the salt from the settings asset, then checks the shape of each. A
 * value of the wrong shape is only logged and stays in use.
 */
#include "game/persistence/storage_settings.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace VedazEvarav::Storages {
namespace {

// Names the field and what is wrong with it, never its value.
void Check(const std::string& value, const char* field, std::size_t length, bool alphanumeric) {
    // The unsigned char parameter matters: the cctype functions are undefined for negative values,
    // which plain char can give for bytes above 127. isgraph also rejects the space.
    const bool shapeOk = std::all_of(value.begin(), value.end(), [alphanumeric](unsigned char c) {
        return alphanumeric ? std::isalnum(c) != 0 : std::isgraph(c) != 0;
    });
    // all_of is true for an empty string, so the length test is what catches an empty value.
    if (value.size() != length || !shapeOk) {
        engine::Log::Error(std::string("StorageSettings: ") + field + " should be " + std::to_string(length) +
                           (alphanumeric ? " letters and digits" : " printable characters") +
                           "; saves made with it will not read back in a build with the right value");
    }
}

}  // namespace

void StorageSettings::Read(engine::SettingsReader& r) {
    r.Field("encryptedPrefsPass", encryptedPrefsPass);
    r.Field("encryptedPrefsSalt", encryptedPrefsSalt);
    r.Field("objectStoragePass", objectStoragePass);
    Check(encryptedPrefsPass, "encryptedPrefsPass", kPrefsPassLength, true);
    Check(encryptedPrefsSalt, "encryptedPrefsSalt", kPrefsSaltLength, true);
    Check(objectStoragePass, "objectStoragePass", kObjectStoragePassLength, false);
}

}  // namespace VedazEvarav::Storages
