#pragma once
// The software mixer: up to kMaxVoices clips sounding at once, each with its own volume, pitch
// (played faster or slower by linear resampling, which also moves the pitch) and loop flag, summed
// into interleaved float frames at one output rate.
//
// Who advances it: the SDL audio callback, when a device is open (audio_device.h), or the audio
// system once per frame by the frame's real time (audio_system.h), which is what makes headless
// runs and tests deterministic. Tests may also call Render() themselves and read the samples.
//
// Every call is safe from any thread; the output side (Render, Advance) takes the same lock as the
// control side, and holds it only while it mixes one buffer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

struct MixerFormat {
    int sampleRate = 44100;
    int channels = 2;  // 1 or 2
};

// Names one playing of a clip. It reads as not playing once the voice ended, was stopped or was
// taken over by another playing, so a stale id never reaches a newer voice.
struct VoiceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no voice
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

struct VoiceParams {
    float volume = 1.0f;  // clamped to [0, 1]
    float pitch = 1.0f;   // speed factor, clamped to [0, kMaxPitch]; at 0 the voice holds still
    bool loop = false;
    int priority = 128;  // 0 most important .. 256 least, as sources number it
};

class Mixer {
public:
    static constexpr std::size_t kMaxVoices = 32;
    static constexpr float kMaxPitch = 3.0f;

    explicit Mixer(MixerFormat format = {});
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    const MixerFormat& Format() const { return format_; }

    // Starts `clip` from its first frame. When every voice is taken, the least important voice
    // (the highest priority number, the oldest among equals) gives way if it is no more important
    // than the new one; otherwise nothing plays and the id is empty. An empty clip plays nothing.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params = {});
    void Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    // Changes a sounding voice; a voice that is not playing is left alone.
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    void SetLoop(VoiceId voice, bool loop);
    // Scales everything that is mixed (clamped to [0, 1]).
    void SetMasterVolume(float volume);
    float MasterVolume() const;
    std::size_t PlayingVoiceCount() const;

    // Mixes the next `frames` frames into `out` (frames * channels floats, overwritten), advancing
    // every voice. The sum is clamped to [-1, 1].
    void Render(float* out, std::size_t frames);
    // Advances every voice by `frames` frames without mixing: the silent output.
    void Advance(std::size_t frames);
    // Frames rendered or advanced since the mixer was made.
    std::uint64_t FramesOut() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in clip frames
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        int priority = 128;
        std::uint32_t generation = 0;
        std::uint64_t startedAt = 0;  // order of Play calls, for giving way
        bool playing = false;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    // Moves the voice on by `steps` output frames' worth; false once it has ended.
    bool Step(Voice& v, double steps) const;

    MixerFormat format_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::uint32_t nextGeneration_ = 1;
    std::uint64_t playCount_ = 0;
    std::uint64_t framesOut_ = 0;
    float master_ = 1.0f;
};

}  // namespace engine
