#pragma once
// The pass phrases and the salt of the enciphered saves (content/settings/StorageSettings.json).
// Saves read back only with the values they were written with, so these never change once
// shipped. They are secrets of the app: no log line, report or error shows them.
#include <string>

#include "engine/platform/settings_asset.h"

namespace VedazEvarav::Storages {

struct StorageSettings : engine::SettingsObject<StorageSettings> {
    static constexpr const char* kAssetName = "StorageSettings";
    static constexpr std::size_t kPrefsPassLength = 24;
    static constexpr std::size_t kPrefsSaltLength = 24;
    static constexpr std::size_t kObjectStoragePassLength = 20;

    // 24 letters and digits each: the enciphered preferences' pass and salt.
    std::string encryptedPrefsPass;
    std::string encryptedPrefsSalt;
    // 20 letters, digits and punctuation: the object storage's pass (its salt is its folder name).
    std::string objectStoragePass;

    void Read(engine::SettingsReader& r);
};

}  // namespace VedazEvarav::Storages
