// The browser's vibrator: navigator.vibrate, where the device has one (phones' browsers). It takes
// a length or an on/off list starting with on, so an off/on pattern gets a leading 0 ms pulse;
// repeats and amplitudes are not in the call, so a repeated pattern plays once.
#include <emscripten/emscripten.h>

#include <vector>

#include "engine/platform/vibrator.h"

EM_JS(int, wattway_can_vibrate, (), { return typeof navigator === 'object' && typeof navigator.vibrate === 'function' ? 1 : 0; });

EM_JS(void, wattway_vibrate, (const int* times, int count), {
    if (typeof navigator !== 'object' || typeof navigator.vibrate !== 'function') return;
    const list = [];
    for (let i = 0; i < count; ++i) list.push(HEAP32[(times >> 2) + i]);
    navigator.vibrate(list);
});

namespace engine {
namespace {

class BrowserVibrator final : public Vibrator {
public:
    bool HasVibrator() const override { return wattway_can_vibrate() != 0; }
    bool SupportsEffects() const override { return HasVibrator(); }
    bool HasAmplitudeControl() const override { return false; }
    void Vibrate(int milliseconds) override { Play({milliseconds}); }
    void Vibrate(std::span<const int> pattern, int) override { PlayPattern(pattern); }
    void VibrateOneShot(int milliseconds, int) override { Play({milliseconds}); }
    void VibrateWaveform(std::span<const int> pattern, int) override { PlayPattern(pattern); }
    void VibrateDefault() override { Play({kDefaultMilliseconds}); }
    void Cancel() override { Play({0}); }

private:
    static constexpr int kDefaultMilliseconds = 30;

    static void Play(std::vector<int> times) { wattway_vibrate(times.data(), static_cast<int>(times.size())); }
    static void PlayPattern(std::span<const int> offOn) {
        std::vector<int> times{0};
        times.insert(times.end(), offOn.begin(), offOn.end());
        Play(std::move(times));
    }
};

}  // namespace

std::unique_ptr<Vibrator> MakeDeviceVibrator() { return std::make_unique<BrowserVibrator>(); }

}  // namespace engine
