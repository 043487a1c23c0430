/*
 * Keeps JSON objects as one file per key and turns each key into a path only after checking that
 * it can name a file. A save dumps the JSON, enciphers it if asked, makes sure the folder exists
 * and then replaces the file atomically. The loads share Read, which undoes those steps and hands
 * the JSON to a reader that may still reject it. The folder last found or made is remembered
 * between saves and forgotten when a write fails or the folder is emptied.
 */
#include "game/persistence/object_storage.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"
#include "game/persistence/storage_settings.h"

namespace VedazEvarav::Storages {

namespace fs = std::filesystem;

ObjectStorage& ObjectStorage::Default() {
    // Built on the first call, so the pass is taken from the settings at that moment.
    static ObjectStorage storage{std::string(DefaultDirName)};
    return storage;
}

// The salt comes from the member dir_, because the parameter has already been moved from. This
// relies on dir_ being declared before enc_, since members are initialised in declaration order.
ObjectStorage::ObjectStorage(std::string dir, const Storages::DataPath* dataPath)
    : dir_(std::move(dir)),
      dataPath_(dataPath ? dataPath : &EnginePersistentDataPath::Shared()),
      enc_(StorageSettings::Instance().objectStoragePass, dir_) {}

fs::path ObjectStorage::DataPath() const { return dataPath_->Path(); }

fs::path ObjectStorage::Folder() const {
    fs::path base = DataPath();
    // An empty base must stay empty: joined with dir_ it would become a relative path and point
    // into the working directory.
    return base.empty() ? fs::path() : base / dir_;
}

bool ObjectStorage::InitDir() {
    const fs::path folder = Folder();
    if (folder.empty()) {
        engine::Log::Error("ObjectStorage: there is no save folder for " + dir_);
        return false;
    }
    // Skips the file system when this folder was already prepared. Comparing paths, not a flag,
    // means that a changed base path gets its own folder.
    if (folder == initDirFolder_) return true;
    if (!engine::EnsureFolder(folder)) return false;
    initDirFolder_ = folder;
    return true;
}

bool ObjectStorage::IsUsableKey(std::string_view key) {
    // The explicit length 3 keeps the NUL in the set of refused characters; without it the view
    // would end before the NUL. "a/b" is refused, while "a.b" and "..a" pass.
    return !key.empty() && key != "." && key != ".." && key.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<fs::path> ObjectStorage::FileFor(std::string_view key) const {
    if (!IsUsableKey(key)) {
        engine::Log::Error("ObjectStorage: refused the key \"" + std::string(key) + "\": it cannot name a file in " + dir_);
        return std::nullopt;
    }
    const fs::path folder = Folder();
    if (folder.empty()) {
        engine::Log::Error("ObjectStorage: there is no save folder for " + dir_);
        return std::nullopt;
    }
    return folder / std::string(key);
}

bool ObjectStorage::SaveJson(std::string_view key, const nlohmann::json& value) {
    std::optional<fs::path> file = FileFor(key);
    if (!file) return false;
    std::string text;
    try {
        // dump throws on strings that are not valid UTF-8. It runs before the disk is touched, so
        // a failure leaves the earlier file alone.
        text = value.dump();
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error("ObjectStorage: cannot save key:" + std::string(key) + " (" + e.what() + ")");
        return false;
    }
    // The file does not record whether it was enciphered, so EncryptData must have the same value
    // at the load as it had at the save.
    if (EncryptData) text = enc_.EncryptString(text);
    if (!InitDir()) return false;
    std::string error;
    if (!engine::WriteFileAtomically(*file, text, &error)) {
        engine::Log::Error("ObjectStorage: cannot save key:" + std::string(key) + " (" + error + ")");
        // The folder may have gone under us; look again next time.
        initDirFolder_.clear();
        return false;
    }
    return true;
}

std::optional<nlohmann::json> ObjectStorage::LoadJson(std::string_view key) {
    std::optional<nlohmann::json> result;
    // This reader accepts whatever parses, so LoadJson rejects a file only for failing to be read,
    // deciphered or parsed.
    if (!Read(key, [&result](const nlohmann::json& json, std::string&) {
            result = json;
            return true;
        }))
        return std::nullopt;
    return result;
}

bool ObjectStorage::Read(std::string_view key, const Reader& reader) {
    std::optional<fs::path> file = FileFor(key);
    if (!file) return false;
    engine::FileRead read = engine::ReadWholeFile(*file);
    // A missing file is an ordinary outcome and returns early; only a file that exists but fails
    // goes on to be moved aside.
    if (read.status == engine::FileReadStatus::Missing) {
        if (StorageLogLevel::logLevel == LogLevel::Vorbose) engine::Log::Info("Key:" + std::string(key) + " not found");
        return false;
    }
    std::string failure;
    if (read.status == engine::FileReadStatus::Failed) {
        failure = read.error;
    } else {
        std::optional<std::string> text = EncryptData ? enc_.DecryptString(read.contents) : std::optional(read.contents);
        if (!text) {
            failure = "the file does not decipher";
        } else {
            // The last argument turns exceptions off, so bad text gives a discarded value that is
            // tested next.
            nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
            if (json.is_discarded()) {
                failure = "the text is not JSON";
            } else if (reader(json, failure)) {
                return true;
            }
        }
    }
    // Every failure above ends here with its reason in `failure`, including the text a reader set
    // when it refused the JSON.
    engine::Log::Warning("Fail to parse json for key:" + std::string(key));
    engine::Log::Warning(failure);
    std::string error;
    if (std::optional<fs::path> aside = engine::MoveAside(*file, &error)) {
        engine::Log::Warning("ObjectStorage: moved the unusable file aside to " + aside->string());
    } else {
        engine::Log::Error("ObjectStorage: cannot move the unusable file " + file->string() + " aside (" + error + ")");
    }
    return false;
}

bool ObjectStorage::Remove(std::string_view key) {
    std::optional<fs::path> file = FileFor(key);
    if (!file) return false;
    std::error_code ec;
    // With the error code passed in, a missing file and a failed deletion both return false
    // instead of throwing.
    return fs::remove(*file, ec);
}

bool ObjectStorage::RemoveAll() {
    const fs::path folder = Folder();
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return false;
    engine::Log::Info("Remove all object in " + folder.string());
    fs::remove_all(folder, ec);
    if (ec) engine::Log::Error("ObjectStorage: cannot empty " + folder.string() + " (" + ec.message() + ")");
    // Without this, InitDir would see the remembered path, return true at once and leave the
    // folder missing.
    initDirFolder_.clear();
    return InitDir();
}

}  // namespace VedazEvarav::Storages
