/*
 * Keeps one text per key in the enciphered preferences and carries over entries still stored in
 * the clear under the plain key. Load looks for the enciphered entry first and falls back to the
 * plain one, which it enciphers and drops. Entries that cannot be used go through
 * MoveEntriesAside, which copies their stored form to a file before deleting them. Both forms of a
 * key live in the same preference store, so loading, deleting and moving aside have to deal with
 * the two.
 */
#include "game/persistence/encrypted_records.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/preference_store.h"
#include "game/persistence/encrypted_prefs.h"
#include "game/persistence/object_storage.h"

namespace VedazEvarav::IOUtility {
namespace {

namespace fs = std::filesystem;

// The entry `storedKey` as the preference file holds it (typed), or null.
nlohmann::json StoredEntry(std::string_view storedKey) {
    const nlohmann::json all = engine::PreferenceStore::Installed().ToJson();
    auto it = all.find(std::string(storedKey));
    return it == all.end() ? nlohmann::json() : *it;
}

// Writes `contents` to the first free "<key>.broken-<n>" of the save folder.
std::optional<fs::path> WriteAside(std::string_view key, const std::string& contents, std::string& error) {
    const fs::path folder = engine::PreferenceStore::Installed().DataFolder();
    if (folder.empty()) {
        error = "there is no save folder";
        return std::nullopt;
    }
    // The key becomes part of a file name below, so it is checked before a path is built from it.
    if (!Storages::ObjectStorage::IsUsableKey(key)) {
        error = "the key cannot name a file";
        return std::nullopt;
    }
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = folder / (std::string(key) + ".broken-" + std::to_string(n));
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link also counts as a taken name.
        // With ".broken-1" and ".broken-2" present, the copy goes to ".broken-3" and the earlier
        // ones stay.
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        if (!engine::WriteFileAtomically(aside, contents, &error)) return std::nullopt;
        return aside;
    }
    error = "too many broken copies";
    return std::nullopt;
}

// Moves the entries `storedKeys` (those present) of `key` aside in one file and drops them.
std::optional<fs::path> MoveEntriesAside(std::string_view key, std::initializer_list<std::string> storedKeys, std::string_view why) {
    nlohmann::json entries = nlohmann::json::object();
    for (const std::string& storedKey : storedKeys) {
        if (engine::PreferenceStore::Installed().Has(storedKey)) entries[storedKey] = StoredEntry(storedKey);
    }
    // With neither form stored there is nothing to copy or drop, so no file is made and the store
    // is not flushed.
    if (entries.empty()) return std::nullopt;
    std::string error;
    std::optional<fs::path> aside = WriteAside(key, nlohmann::json{{"key", std::string(key)}, {"entries", entries}}.dump(), error);
    if (aside) {
        engine::Log::Warning("saved record \"" + std::string(key) + "\" cannot be used (" + std::string(why) + "); moved aside to " +
                             aside->string() + ", a new one is started");
    } else {
        engine::Log::Error("saved record \"" + std::string(key) + "\" cannot be used (" + std::string(why) + ") and cannot be moved aside (" +
                           error + "); a new one is started");
    }
    // Runs on both outcomes: the entries are dropped even when no copy could be written, so an
    // unusable record does not turn up again at the next load. Deleting after the copy means that
    // a crash in between leaves the entries in the store.
    for (const std::string& storedKey : storedKeys) engine::PreferenceStore::Installed().Delete(storedKey);
    engine::PreferenceStore::Installed().Flush();
    return aside;
}

}  // namespace

std::optional<std::string> EncryptedRecords::Load(std::string_view key) {
    const std::string storedKey = EncryptedPrefs::StoredKey(key);
    engine::PreferenceStore& store = engine::PreferenceStore::Installed();
    const bool plain = store.Has(key);
    if (store.Has(storedKey)) {
        // A plain entry beside the enciphered one was written by an older build after the move;
        // the enciphered one is kept, the other goes aside rather than being lost.
        if (plain) MoveEntriesAside(key, {std::string(key)}, "an entry in the clear beside the enciphered one");
        const std::string text = EncryptedPrefs::LoadEncryptedString(key, "");
        // The entry is known to exist here, so an empty text cannot mean absent; it is taken as
        // unusable and moved aside.
        if (text.empty()) {
            MoveEntriesAside(key, {storedKey}, "it does not decipher");
            return std::nullopt;
        }
        return text;
    }
    if (!plain) return std::nullopt;
    const nlohmann::json entry = StoredEntry(key);
    // A text entry appears in the store's JSON as an object with a "string" member. An entry of
    // another type fails this test and is moved aside in its typed form.
    if (!entry.is_object() || !entry.contains("string") || !entry["string"].is_string()) {
        MoveEntriesAside(key, {std::string(key)}, "the entry in the clear is not text");
        return std::nullopt;
    }
    std::string text = entry["string"].get<std::string>();
    // One flush writes the enciphered entry and drops the plain one together.
    EncryptedPrefs::SetEncryptedString(key, text);
    store.Delete(key);
    // Only the log line depends on the flush; the text is returned either way.
    if (EncryptedPrefs::Save()) engine::Log::Info("saved record \"" + std::string(key) + "\" moved into the enciphered store");
    return text;
}

bool EncryptedRecords::Save(std::string_view key, std::string_view text) { return EncryptedPrefs::SaveEncryptedString(key, text); }

void EncryptedRecords::Delete(std::string_view key) {
    // Both forms have to go, or the next Load would find the plain entry left behind and bring the
    // record back.
    EncryptedPrefs::DeleteEncryptedKey(key);
    engine::PreferenceStore::Installed().Delete(key);
    EncryptedPrefs::Save();
}

std::optional<fs::path> EncryptedRecords::MoveAside(std::string_view key, std::string_view why) {
    // Names both forms, so whichever are present end up together in one file.
    return MoveEntriesAside(key, {EncryptedPrefs::StoredKey(key), std::string(key)}, why);
}

}  // namespace VedazEvarav::IOUtility
