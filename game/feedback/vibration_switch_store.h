#pragma once
// Where the framework keeps its vibration switch: the enciphered bool "Vibration". Builds before
// the enciphered preferences kept it as a plain integer entry (1 or 0) under the same key; such an
// entry is read once, stored enciphered and deleted.
#include <string_view>

namespace VedazEvarav::Vibration {

inline constexpr std::string_view kVibrationKey = "Vibration";

// The stored switch, or `defaultValue` when it was never stored.
bool LoadVibrationSwitch(bool defaultValue);
// Stores and writes the switch at once.
void SaveVibrationSwitch(bool value);

}  // namespace VedazEvarav::Vibration
