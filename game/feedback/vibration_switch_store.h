#pragma once
// Where the framework keeps its vibration switch, under the key "Vibration".
//
// Stand-in: the switch belongs in the enciphered preferences, which this build does not have yet;
// until they exist it is an integer entry (1 or 0) of the preference store under the same key.
// Moving it means changing these two functions only.
#include <string_view>

namespace VedazEvarav::Vibration {

inline constexpr std::string_view kVibrationKey = "Vibration";

// The stored switch, or `defaultValue` when it was never stored.
bool LoadVibrationSwitch(bool defaultValue);
void SaveVibrationSwitch(bool value);

}  // namespace VedazEvarav::Vibration
