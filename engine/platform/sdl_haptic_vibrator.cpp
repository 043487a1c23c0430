/*
 * Plays vibration requests as plain rumble on the first SDL haptic device that can do it. The
 * constructor looks for that device, and the request methods reduce their arguments to one length
 * and one strength for Pulse. Without a device, requests do nothing.
 */
#include "engine/platform/sdl_haptic_vibrator.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kStrength = 0.8f;
constexpr int kDefaultBuzzMilliseconds = 400;

}  // namespace

SdlHapticVibrator::SdlHapticVibrator() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    subsystem_ = true;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            haptic_ = h;
            const char* name = SDL_HapticName(i);
            Log::Info(std::string("vibration: rumble on ") + (name ? name : "a haptic device"));
        } else {
            SDL_HapticClose(h);
        }
    }
}

SdlHapticVibrator::~SdlHapticVibrator() {
    // The device has to be closed before its subsystem quits.
    if (haptic_) SDL_HapticClose(haptic_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

int SdlHapticVibrator::OnTime(std::span<const int> pattern) {
    int total = 0;
    // Only odd indexes count as buzzing, the even ones being pauses: {0, 100, 50, 200} gives 300,
    // played as one unbroken pulse.
    for (std::size_t i = 1; i < pattern.size(); i += 2) total += std::max(0, pattern[i]);
    return total;
}

void SdlHapticVibrator::Pulse(int milliseconds, float strength) {
    // A negative length would become a huge one in the unsigned cast below.
    if (!haptic_ || milliseconds <= 0) return;
    SDL_HapticRumblePlay(haptic_, std::clamp(strength, 0.0f, 1.0f), static_cast<Uint32>(milliseconds));
}

void SdlHapticVibrator::Vibrate(int milliseconds) { Pulse(milliseconds, kStrength); }
void SdlHapticVibrator::Vibrate(std::span<const int> pattern, int /*repeat*/) { Pulse(OnTime(pattern), kStrength); }
void SdlHapticVibrator::VibrateOneShot(int milliseconds, int amplitude) {
    // Other amplitudes are scaled from 1..255: 128 gives about 0.5, and 300 is clamped to 255 and
    // gives 1.0.
    const float strength = amplitude == kDefaultAmplitude ? kStrength : static_cast<float>(std::clamp(amplitude, 1, 255)) / 255.0f;
    Pulse(milliseconds, strength);
}
void SdlHapticVibrator::VibrateWaveform(std::span<const int> pattern, int /*repeat*/) { Pulse(OnTime(pattern), kStrength); }
void SdlHapticVibrator::VibrateDefault() { Pulse(kDefaultBuzzMilliseconds, kStrength); }

void SdlHapticVibrator::Cancel() {
    if (haptic_) SDL_HapticRumbleStop(haptic_);
}

std::unique_ptr<Vibrator> MakeDeviceVibrator() { return std::make_unique<SdlHapticVibrator>(); }

}  // namespace engine
