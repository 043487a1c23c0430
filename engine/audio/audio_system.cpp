/*
 * Owns the mixer and decides what moves it forward. With an open device, SDL's callback pulls the
 * sound and Draw does nothing. Without one, Draw advances the mixer by the scene's unscaled time,
 * so voices still progress and end, and can capture the rendered samples.
 */
#include "engine/audio/audio_system.h"

#include <cmath>
#include <utility>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

AudioSystem::AudioSystem(AudioOutput output, MixerFormat format) : mixer_(format) {
    if (output != AudioOutput::Device) return;
    std::string why;
    device_ = AudioDevice::Open(mixer_, &why);
    // A failed open leaves the device null, so Draw takes over as it does when no device was asked
    // for.
    if (!device_) Log::Warning("audio: " + why + "; sound is silent");
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetPaused(bool paused) {
    if (device_) device_->SetPaused(paused);
}

void AudioSystem::SetCapture(std::size_t maxFrames) {
    captureLimit_ = maxFrames;
    if (maxFrames == 0) captured_.clear();
}

std::vector<float> AudioSystem::TakeCaptured() { return std::exchange(captured_, {}); }

void AudioSystem::Draw(Scene& scene) {
    if (device_) return;
    // The mixer's place follows the scene's real time, rounded to whole frames, so the rounding
    // never piles up however long the run.
    const double rate = mixer_.Format().sampleRate;
    // Taken from the total time, not the frame's delta. At 44100 Hz with 0.016 s frames, the
    // totals 705.6 and 1411.2 round to 706 and 1411, so the frames advance 706 and then 705.
    const auto target = static_cast<std::int64_t>(std::llround(scene.Time().unscaledTime * rate));
    if (!pumping_) {
        // A system added mid-run starts with this frame, not with the scene's first.
        pumping_ = true;
        pumpedFrames_ = static_cast<std::int64_t>(std::llround((scene.Time().unscaledTime - scene.Time().unscaledDeltaTime) * rate));
    }
    const std::int64_t frames = target - pumpedFrames_;
    if (frames <= 0) return;
    pumpedFrames_ = target;
    const auto count = static_cast<std::size_t>(frames);
    if (captureLimit_ == 0) {
        // Nobody wants the samples, so no buffer is filled.
        mixer_.Advance(count);
        return;
    }
    const std::size_t channels = static_cast<std::size_t>(mixer_.Format().channels);
    scratch_.resize(count * channels);
    mixer_.Render(scratch_.data(), count);
    captured_.insert(captured_.end(), scratch_.begin(), scratch_.end());
    const std::size_t limit = captureLimit_ * channels;
    // Drops the oldest samples and keeps the newest. Both sizes are multiples of the channel
    // count, so the cut falls between frames.
    if (captured_.size() > limit) captured_.erase(captured_.begin(), captured_.end() - static_cast<std::ptrdiff_t>(limit));
}

}  // namespace engine
