/*
 * Turns typed values into text, enciphers key and value with one shared cipher and keeps the pair
 * in the engine's preference store. Typed setters and loaders funnel through SetEncryptedString
 * and LoadEncryptedString, so damaged entries are dealt with in one place. The Set calls stop at
 * the store in memory, while the Save calls go on to flush it. Typed loaders pass their default
 * down as text, so an absent entry and a damaged one come back to the caller the same way.
 */
#include "game/persistence/encrypted_prefs.h"

#include <memory>

#include "engine/platform/preference_store.h"
#include "game/persistence/enc.h"
#include "game/persistence/invariant_text.h"
#include "game/persistence/storage_settings.h"

namespace VedazEvarav::IOUtility {
namespace {

engine::PreferenceStore& Store() { return engine::PreferenceStore::Installed(); }

}  // namespace

const Enc& EncryptedPrefs::Cipher() {
    // Built at the first call and kept for the run, so the key derivation is paid for once. Pass
    // and salt are read at that moment: a later change to the settings has no effect here, so they
    // must be in place before the first entry is touched.
    static const Enc cipher(Storages::StorageSettings::Instance().encryptedPrefsPass,
                            Storages::StorageSettings::Instance().encryptedPrefsSalt);
    return cipher;
}

std::string EncryptedPrefs::StoredKey(std::string_view key) { return Cipher().EncryptString(key); }

void EncryptedPrefs::SetEncryptedString(std::string_view key, std::string_view value) {
    Store().SetString(StoredKey(key), Cipher().EncryptString(value));
}
void EncryptedPrefs::SetEncryptedInt(std::string_view key, int value) { SetEncryptedString(key, invariant_text::FromInt(value)); }
void EncryptedPrefs::SetEncryptedFloat(std::string_view key, float value) {
    SetEncryptedString(key, invariant_text::FromFloat(value));
}
void EncryptedPrefs::SetEncryptedBool(std::string_view key, bool value) { SetEncryptedString(key, value ? TrueString : FalseString); }

bool EncryptedPrefs::SaveEncryptedString(std::string_view key, std::string_view value) {
    SetEncryptedString(key, value);
    return Save();
}
bool EncryptedPrefs::SaveEncryptedInt(std::string_view key, int value) {
    SetEncryptedInt(key, value);
    return Save();
}
bool EncryptedPrefs::SaveEncryptedFloat(std::string_view key, float value) {
    SetEncryptedFloat(key, value);
    return Save();
}
bool EncryptedPrefs::SaveEncryptedBool(std::string_view key, bool value) {
    SetEncryptedBool(key, value);
    return Save();
}
bool EncryptedPrefs::Save() { return Store().Flush(); }

std::string EncryptedPrefs::LoadEncryptedString(std::string_view key, std::string_view defaultValue) {
    const std::string storedKey = StoredKey(key);
    const std::string stored = Store().GetString(storedKey);
    // An absent key is the ordinary case and stays silent; Has tells it apart from damage, which
    // is logged.
    if (stored.empty()) {
        // Even an empty text enciphers to something, so an empty or non-text entry is damage.
        if (Store().Has(storedKey)) {
            engine::Log::Warning("EncryptedPrefs: the entry for key:" + std::string(key) + " is not enciphered text; treated as absent");
        }
        return std::string(defaultValue);
    }
    std::optional<std::string> text = Cipher().DecryptString(stored);
    if (!text) {
        engine::Log::Warning("EncryptedPrefs: the entry for key:" + std::string(key) + " cannot be deciphered; treated as absent");
        return std::string(defaultValue);
    }
    return *text;
}

int EncryptedPrefs::LoadEncryptedInt(std::string_view key, int defaultValue) {
    // The default travels as text and is parsed back: 7 goes down as "7" and returns as 7 when the
    // entry is absent. value_or covers an entry that deciphers to something else, such as "abc" or
    // a number too large for an int.
    return invariant_text::ToInt32(LoadEncryptedString(key, invariant_text::FromInt(defaultValue))).value_or(defaultValue);
}
float EncryptedPrefs::LoadEncryptedFloat(std::string_view key, float defaultValue) {
    return invariant_text::ToFloat(LoadEncryptedString(key, invariant_text::FromFloat(defaultValue))).value_or(defaultValue);
}
bool EncryptedPrefs::LoadEncryptedBool(std::string_view key, bool defaultValue) {
    const std::string text = LoadEncryptedString(key, defaultValue ? TrueString : FalseString);
    // An empty text says neither yes nor no, so the default wins. Other texts than "1" read as
    // false, even when the default is true.
    if (text.empty()) return defaultValue;
    return text == TrueString;
}

int EncryptedPrefs::LoadAndSaveEncryptedInt(std::string_view key, int defaultValue) {
    const int value = LoadEncryptedInt(key, defaultValue);
    // Rewrites the entry even when it was present, so one that could not be read is replaced by
    // the default. The save's result is dropped: the caller gets the value whether or not it
    // reached the disk.
    SaveEncryptedInt(key, value);
    return value;
}
float EncryptedPrefs::LoadAndSaveEncryptedFloat(std::string_view key, float defaultValue) {
    const float value = LoadEncryptedFloat(key, defaultValue);
    SaveEncryptedFloat(key, value);
    return value;
}
bool EncryptedPrefs::LoadAndSaveEncryptedBool(std::string_view key, bool defaultValue) {
    const bool value = LoadEncryptedBool(key, defaultValue);
    SaveEncryptedBool(key, value);
    return value;
}
std::string EncryptedPrefs::LoadAndSaveEncryptedString(std::string_view key, std::string_view defaultValue) {
    std::string value = LoadEncryptedString(key, defaultValue);
    // With an empty default, an absent key therefore stays absent, and HasEncryptedKey still
    // answers false.
    if (!value.empty()) SaveEncryptedString(key, value);
    return value;
}

void EncryptedPrefs::DeleteEncryptedKey(std::string_view key) { Store().Delete(StoredKey(key)); }
bool EncryptedPrefs::HasEncryptedKey(std::string_view key) { return Store().Has(StoredKey(key)); }
void EncryptedPrefs::DeleteAll() { Store().DeleteAll(); }

}  // namespace VedazEvarav::IOUtility
