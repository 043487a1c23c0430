#include "engine/platform/vibrator.h"

#include "engine/platform/recording_vibrator.h"

namespace engine {
namespace {

Vibrator* installed = nullptr;

}  // namespace

Vibrator& Vibrator::Installed() {
    if (installed) return *installed;
    static RecordingVibrator fallback;
    return fallback;
}

Vibrator::Installation::Installation(Vibrator& vibrator) : vibrator_(&vibrator), previous_(installed) { installed = vibrator_; }

Vibrator::Installation::~Installation() {
    if (installed == vibrator_) installed = previous_;
}

}  // namespace engine
