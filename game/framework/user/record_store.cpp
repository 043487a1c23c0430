#include "game/framework/user/record_store.h"

#include "engine/platform/preference_store.h"

namespace VedazEvarav::User {

RecordStore PlainPrefsRecordStoreStandIn() {
    RecordStore store;
    store.load = [](std::string_view key) -> std::optional<std::string> {
        engine::PreferenceStore& prefs = engine::PreferenceStore::Installed();
        if (!prefs.Has(key)) return std::nullopt;
        return prefs.GetString(key);
    };
    store.save = [](std::string_view key, const std::string& text) {
        engine::PreferenceStore& prefs = engine::PreferenceStore::Installed();
        prefs.SetString(key, text);
        prefs.Flush();
    };
    store.erase = [](std::string_view key) {
        engine::PreferenceStore& prefs = engine::PreferenceStore::Installed();
        prefs.Delete(key);
        prefs.Flush();
    };
    return store;
}

}  // namespace VedazEvarav::User
