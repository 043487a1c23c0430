/*
 * Forwards typed loads and saves to the engine's installed preference store, which is asked for
 * again on every call, so no reference to it is kept here.
 */
#include "game/persistence/my_player_prefs.h"

#include "engine/platform/preference_store.h"

namespace {
engine::PreferenceStore& Store() { return engine::PreferenceStore::Installed(); }
}  // namespace

void MyPlayerPrefs::SaveInt(std::string_view key, int value) { Store().SetInt(key, value); }
void MyPlayerPrefs::SaveString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
void MyPlayerPrefs::SaveFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
// The flag shares the integer entry type, so LoadBool has to go through GetInt to find it.
void MyPlayerPrefs::SaveBool(std::string_view key, bool value) { Store().SetInt(key, value ? 1 : 0); }

int MyPlayerPrefs::LoadInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
std::string MyPlayerPrefs::LoadString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
float MyPlayerPrefs::LoadFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
bool MyPlayerPrefs::LoadBool(std::string_view key, bool defaultValue) {
    // The default travels as an integer too: with no entry and a default of true, GetInt gives 1
    // and the result is true. A stored 2 reads false whatever the default.
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

bool MyPlayerPrefs::HasKey(std::string_view key) { return Store().Has(key); }
void MyPlayerPrefs::Delete(std::string_view key) { Store().Delete(key); }
void MyPlayerPrefs::DeleteAll() { Store().DeleteAll(); }
