#pragma once
// A sound clip: interleaved samples in [-1, 1] at a sample rate, mono or stereo. Clips are shared
// and immutable once made, so a voice that plays one keeps it alive while it sounds even when its
// owner drops it.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kMinSampleRate = 1000;
    static constexpr int kMaxSampleRate = 192000;

    // `samples` holds frames * channels values, frame by frame. None (and the reason in `error`)
    // for a rate outside [kMinSampleRate, kMaxSampleRate], a channel count other than 1 or 2, or a
    // sample count that is not a whole number of frames.
    static std::shared_ptr<AudioClip> Make(std::string name, int sampleRate, int channels, std::vector<float> samples,
                                                 std::string* error = nullptr);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double Duration() const { return static_cast<double>(FrameCount()) / sampleRate_; }
    const std::vector<float>& Samples() const { return samples_; }
    // One channel of one frame; channel 1 of a mono clip reads channel 0.
    float Sample(std::size_t frame, int channel) const {
        return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel < channels_ ? channel : 0)];
    }

    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace engine
