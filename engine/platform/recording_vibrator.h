#pragma once
// The vibrator stand-in: every request is kept with the frame it was made in, for tests and the
// headless runner's state, and handed on to a device when there is one (the desktop's rumble), so
// the window records as well. Without a device it reports a phone's abilities (a vibrator, effects,
// amplitude control) unless told otherwise.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/vibrator.h"

namespace engine {

struct VibrationRequest {
    enum class Kind { Timed, Pattern, OneShot, Waveform, Default, Cancel };
    Kind kind = Kind::Timed;
    std::int64_t frame = 0;
    int milliseconds = 0;                  // Timed, OneShot
    int amplitude = Vibrator::kDefaultAmplitude;  // OneShot
    std::vector<int> pattern;              // Pattern, Waveform
    int repeat = -1;                       // Pattern, Waveform
};

const char* ToString(VibrationRequest::Kind kind);

class RecordingVibrator final : public Vibrator {
public:
    static constexpr std::size_t kRecordLimit = 10000;  // oldest dropped first, so long runs stay bounded

    explicit RecordingVibrator(std::unique_ptr<Vibrator> device = nullptr);
    ~RecordingVibrator() override;

    // What to report without a device.
    struct Abilities {
        bool hasVibrator = true;
        bool supportsEffects = true;
        bool hasAmplitudeControl = true;
    };
    void SetAbilities(Abilities abilities) { abilities_ = abilities; }
    // Where request frames come from; by default the active scene's frame count (0 without one).
    void SetFrameSource(std::function<std::int64_t()> frame) { frame_ = std::move(frame); }

    bool HasVibrator() const override;
    bool SupportsEffects() const override;
    bool HasAmplitudeControl() const override;
    void Vibrate(int milliseconds) override;
    void Vibrate(std::span<const int> pattern, int repeat) override;
    void VibrateOneShot(int milliseconds, int amplitude = kDefaultAmplitude) override;
    void VibrateWaveform(std::span<const int> pattern, int repeat) override;
    void VibrateDefault() override;
    void Cancel() override;

    const std::deque<VibrationRequest>& Requests() const { return requests_; }
    void Clear() { requests_.clear(); }
    // [{"frame": 12, "kind": "OneShot", "milliseconds": 30, ...}, ...] for the state report.
    nlohmann::json ToJson() const;

private:
    void Record(VibrationRequest request);

    std::unique_ptr<Vibrator> device_;
    Abilities abilities_;
    std::function<std::int64_t()> frame_;
    std::deque<VibrationRequest> requests_;
};

}  // namespace engine
