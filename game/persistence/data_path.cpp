/*
 * Ties the save folder to whichever preference store is installed when Path is called; the shared
 * instance holds no state.
 */
#include "game/persistence/data_path.h"

#include "engine/platform/preference_store.h"

namespace VedazEvarav::Storages {

std::filesystem::path EnginePersistentDataPath::Path() const { return engine::PreferenceStore::Installed().DataFolder(); }

const EnginePersistentDataPath& EnginePersistentDataPath::Shared() {
    static const EnginePersistentDataPath shared;
    return shared;
}

}  // namespace VedazEvarav::Storages
