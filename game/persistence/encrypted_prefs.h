#pragma once
// The framework's enciphered preferences: entries of the engine's preference store whose key and
// value are both enciphered text (Enc with the pass and salt of StorageSettings). The same plain
// key always maps to the same stored key, so entries of earlier runs are found again.
//
// Set* change the store in memory; Save* also write it to disk at once (the preference store's
// flush, true when the file now holds the values). An entry that does not decipher (a damaged or
// foreign save) is logged and read as absent: a save never stops the game.
//
//   using VedazEvarav::IOUtility::EncryptedPrefs;
//   EncryptedPrefs::SaveEncryptedObject("AdData", adData);
//   std::optional<AdData> data = EncryptedPrefs::LoadEncryptedObject<AdData>("AdData");
//
// Objects go through nlohmann-json (to_json/from_json found for T). Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace VedazEvarav {
class Enc;
}

namespace VedazEvarav::IOUtility {

class EncryptedPrefs {
public:
    EncryptedPrefs() = delete;

    static constexpr std::string_view TrueString = "1";
    static constexpr std::string_view FalseString = "0";

    static void SetEncryptedString(std::string_view key, std::string_view value);
    static void SetEncryptedInt(std::string_view key, int value);
    static void SetEncryptedFloat(std::string_view key, float value);
    static void SetEncryptedBool(std::string_view key, bool value);
    template <class T>
    static void SetEncryptedObject(std::string_view key, const T& value) {
        SetEncryptedString(key, nlohmann::json(value).dump());
    }

    static bool SaveEncryptedString(std::string_view key, std::string_view value);
    static bool SaveEncryptedInt(std::string_view key, int value);
    static bool SaveEncryptedFloat(std::string_view key, float value);
    static bool SaveEncryptedBool(std::string_view key, bool value);
    template <class T>
    static bool SaveEncryptedObject(std::string_view key, const T& value) {
        SetEncryptedObject(key, value);
        return Save();
    }
    // Writes the preference store to disk.
    static bool Save();

    // `defaultValue` when the entry is absent, empty or does not decipher.
    static std::string LoadEncryptedString(std::string_view key, std::string_view defaultValue);
    // `defaultValue` as well when the text is not a number.
    static int LoadEncryptedInt(std::string_view key, int defaultValue);
    static float LoadEncryptedFloat(std::string_view key, float defaultValue);
    // True exactly when the entry is "1"; "true" is false.
    static bool LoadEncryptedBool(std::string_view key, bool defaultValue);
    // None when absent, or (logged) when the text is not JSON of a T.
    template <class T>
    static std::optional<T> LoadEncryptedObject(std::string_view key) {
        const std::string text = LoadEncryptedString(key, "");
        if (text.empty()) return std::nullopt;
        try {
            return nlohmann::json::parse(text).get<T>();
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Warning("EncryptedPrefs: the entry for key:" + std::string(key) + " is not a valid record (" +
                                 e.what() + "); treated as absent");
            return std::nullopt;
        }
    }

    // Load, then save what was read (so a default becomes stored).
    static int LoadAndSaveEncryptedInt(std::string_view key, int defaultValue);
    static float LoadAndSaveEncryptedFloat(std::string_view key, float defaultValue);
    static bool LoadAndSaveEncryptedBool(std::string_view key, bool defaultValue);
    // Saves only a text that is not empty.
    static std::string LoadAndSaveEncryptedString(std::string_view key, std::string_view defaultValue);

    static void DeleteEncryptedKey(std::string_view key);
    static bool HasEncryptedKey(std::string_view key);
    // Every entry of the preference store, the plain ones included.
    static void DeleteAll();

    // The stored (enciphered) form of a key.
    static std::string StoredKey(std::string_view key);

private:
    static const Enc& Cipher();
};

}  // namespace VedazEvarav::IOUtility
