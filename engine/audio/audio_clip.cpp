/*
 * Checks the parts of a clip before building it, so that a clip made this way can be indexed by
 * frame and channel. The first failed check ends the call with null, and the error text is written
 * only then.
 */
#include "engine/audio/audio_clip.h"

#include <utility>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, int sampleRate, int channels, std::vector<float> samples,
                                                 std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<AudioClip> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate) {
        return fail("sample rate " + std::to_string(sampleRate) + " is outside " + std::to_string(kMinSampleRate) + ".." +
                    std::to_string(kMaxSampleRate));
    }
    if (channels != 1 && channels != 2) return fail(std::to_string(channels) + " channels (only mono and stereo play)");
    // The channel count is checked first, so this never divides by zero. Seven stereo samples
    // fail, while an empty list passes and makes a clip of zero frames.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) return fail("the samples are not a whole number of frames");
    return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

}  // namespace engine
