#pragma once
// The scene's sound: one mixer, and where its output goes.
//
//   Device: an SDL output device pulls the mixer in real time. When no device opens, one log line
//           says so and the system falls back to the silent output below, so sources still start,
//           run their length and end exactly as they would with a speaker.
//   Manual: nothing is played; at the end of every frame (the drawing phase, where the frame's
//           picture is output too) the mixer moves on by the frame's real time, so a clip of
//           0.5 s ends on the same frame in every run. With capture on, those frames are kept
//           for tests and tools to read; otherwise they are not even mixed.
//
// Sources (audio_source.h) find the system with scene.GetSystem<AudioSystem>().
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/scene_system.h"

namespace engine {

class AudioDevice;

enum class AudioOutput { Device, Manual };

class AudioSystem final : public SceneSystem {
public:
    explicit AudioSystem(AudioOutput output = AudioOutput::Manual, MixerFormat format = {});
    ~AudioSystem() override;

    Mixer& GetMixer() { return mixer_; }
    // True while an output device plays the mixer.
    bool HasDevice() const { return device_ != nullptr; }
    void SetPaused(bool paused);

    // Manual output: keep the frames of each frame, interleaved, up to `maxFrames` (older ones are
    // dropped first). 0 turns capture off.
    void SetCapture(std::size_t maxFrames);
    // The kept frames, oldest first; the capture starts empty again.
    std::vector<float> TakeCaptured();

    void Draw(Scene& scene) override;

private:
    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;  // declared after the mixer: closed before it goes
    bool pumping_ = false;
    std::int64_t pumpedFrames_ = 0;
    std::size_t captureLimit_ = 0;
    std::vector<float> captured_;
    std::vector<float> scratch_;
};

}  // namespace engine
