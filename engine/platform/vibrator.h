#pragma once
// The device's vibrator. Phones have timed and pattern vibration and, on newer systems, one-shot
// and waveform effects with an amplitude; the desktop has a gamepad's rumble at best. The game
// reaches whichever is installed through Vibrator::Installed(); headless and in tests that is the
// recording stand-in (recording_vibrator.h), which keeps every request with its frame.
#include <memory>
#include <span>

namespace engine {

class Vibrator {
public:
    // Amplitude value that asks for the device's default strength.
    static constexpr int kDefaultAmplitude = -1;

    virtual ~Vibrator() = default;

    virtual bool HasVibrator() const = 0;
    // Whether the effect calls below are available (on phones, newer systems only).
    virtual bool SupportsEffects() const = 0;
    virtual bool HasAmplitudeControl() const = 0;

    // Plain calls.
    virtual void Vibrate(int milliseconds) = 0;
    // `pattern`: alternating off and on times in milliseconds, starting with off. `repeat` is the
    // index to loop back to at the end, or -1 to play it once.
    virtual void Vibrate(std::span<const int> pattern, int repeat) = 0;
    // Effect calls; `amplitude` 1..255 or kDefaultAmplitude.
    virtual void VibrateOneShot(int milliseconds, int amplitude = kDefaultAmplitude) = 0;
    virtual void VibrateWaveform(std::span<const int> pattern, int repeat) = 0;
    // The platform's own short buzz, with no length given.
    virtual void VibrateDefault() = 0;
    virtual void Cancel() = 0;

    // The vibrator the game reaches. Never null: when none is installed, a recording stand-in
    // serves (nothing vibrates; requests are recorded).
    static Vibrator& Installed();

    // Installs a vibrator for as long as it lives (the app for the run, a test for its body) and
    // puts the previous one back at its end. The vibrator must outlive the installation.
    class Installation {
    public:
        explicit Installation(Vibrator& vibrator);
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;

    private:
        Vibrator* vibrator_;
        Vibrator* previous_;
    };
};

// The device's own vibrator: a gamepad's rumble on the desktop, the browser's vibrate call in a page.
std::unique_ptr<Vibrator> MakeDeviceVibrator();

}  // namespace engine
