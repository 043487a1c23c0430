/*
 * Holds the pointer to the installed vibrator. An Installation saves the old pointer and restores
 * it at its end if its own is still in place; without one, a recording fallback serves.
 */
#include "engine/platform/vibrator.h"

#include "engine/platform/recording_vibrator.h"

namespace engine {
namespace {

Vibrator* installedVibrator = nullptr;

}  // namespace

Vibrator& Vibrator::Installed() {
    if (installedVibrator) return *installedVibrator;
    static RecordingVibrator fallback;
    return fallback;
}

Vibrator::Installation::Installation(Vibrator& vibrator) : vibrator_(&vibrator), previous_(installedVibrator) { installedVibrator = vibrator_; }

Vibrator::Installation::~Installation() {
    if (installedVibrator == vibrator_) installedVibrator = previous_;
}

}  // namespace engine
