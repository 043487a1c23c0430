/*
 * Keeps the vibration switch in the enciphered preferences and clears away a plain entry under the
 * same key. Loading can therefore write as well: it deletes a leftover plain entry, or moves it
 * when it is the only one.
 */
#include "game/feedback/vibration_switch_store.h"

#include "engine/core/log.h"
#include "game/persistence/encrypted_prefs.h"
#include "game/persistence/my_player_prefs.h"

namespace VedazEvarav::Vibration {

using IOUtility::EncryptedPrefs;

bool LoadVibrationSwitch(bool defaultValue) {
    if (EncryptedPrefs::HasEncryptedKey(kVibrationKey)) {
        // A plain entry beside the enciphered one is older than it.
        if (MyPlayerPrefs::HasKey(kVibrationKey)) MyPlayerPrefs::Delete(kVibrationKey);
        return EncryptedPrefs::LoadEncryptedBool(kVibrationKey, defaultValue);
    }
    // The default is returned without being stored, so a different default still counts on a later
    // load.
    if (!MyPlayerPrefs::HasKey(kVibrationKey)) return defaultValue;
    const bool carried = MyPlayerPrefs::LoadBool(kVibrationKey, defaultValue);
    // Saving also deletes the plain entry, so the next load finds the enciphered one and this move
    // does not repeat.
    SaveVibrationSwitch(carried);
    engine::Log::Info("Vibration: the plain switch of an earlier build moved to the enciphered preferences");
    return carried;
}

void SaveVibrationSwitch(bool value) {
    if (MyPlayerPrefs::HasKey(kVibrationKey)) MyPlayerPrefs::Delete(kVibrationKey);
    EncryptedPrefs::SaveEncryptedBool(kVibrationKey, value);
}

}  // namespace VedazEvarav::Vibration
