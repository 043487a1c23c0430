#include "game/feedback/vibration_switch_store.h"

#include "game/persistence/my_player_prefs.h"

namespace VedazEvarav::Vibration {

bool LoadVibrationSwitch(bool defaultValue) {
    if (!MyPlayerPrefs::HasKey(kVibrationKey)) return defaultValue;
    return MyPlayerPrefs::LoadBool(kVibrationKey, defaultValue);
}

void SaveVibrationSwitch(bool value) { MyPlayerPrefs::SaveBool(kVibrationKey, value); }

}  // namespace VedazEvarav::Vibration
