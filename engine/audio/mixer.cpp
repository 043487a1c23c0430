/*
 * Keeps a fixed table of voices that Play fills and that Render or Advance moves forward, one
 * buffer at a time. A caller holds only an id of slot and generation, and the controls look it up
 * through Find, so an id whose playing is over does nothing. Render adds the voices into the
 * buffer and clamps the sum, while Advance only moves positions through Step. One mutex guards the
 * voices, the master volume and the counters; the public calls take it, and Find and Step rely on
 * it being held.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// std::clamp hands a NaN straight through, as comparisons with it are false, so it is caught
// first: silence for a volume, normal speed for a pitch.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
float ClampPitch(float v) { return std::isnan(v) ? 1.0f : std::clamp(v, 0.0f, Mixer::kMaxPitch); }

}  // namespace

Mixer::Mixer(MixerFormat format) : format_(format) {
    format_.channels = format_.channels == 1 ? 1 : 2;
    format_.sampleRate = std::clamp(format_.sampleRate, AudioClip::kMinSampleRate, AudioClip::kMaxSampleRate);
    // The table is sized once and never resized, so a slot number stays a valid index for the
    // mixer's life.
    voices_.resize(kMaxVoices);
}

// Call with the mutex held; it is not recursive, so this cannot lock it again. The returned
// pointer is good only until the lock is released.
Mixer::Voice* Mixer::Find(VoiceId id) {
    if (!id || id.slot >= voices_.size()) return nullptr;
    Voice& v = voices_[id.slot];
    return v.playing && v.generation == id.generation ? &v : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    if (!clip || clip->FrameCount() == 0) return {};
    std::lock_guard lock(mutex_);
    std::size_t slot = voices_.size();
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].playing) {
            slot = i;
            break;
        }
    }
    if (slot == voices_.size()) {
        // Full: the least important voice gives way, the oldest among equals.
        std::size_t weakest = 0;
        for (std::size_t i = 1; i < voices_.size(); ++i) {
            const Voice& a = voices_[i];
            const Voice& b = voices_[weakest];
            // A higher number is less important, and startedAt breaks ties. With priorities 128,
            // 200 and 200, the 200 that started first is chosen.
            if (a.priority > b.priority || (a.priority == b.priority && a.startedAt < b.startedAt)) weakest = i;
        }
        // With the weakest voice at 128, a new sound at 200 is refused, while one at 128 or lower
        // takes the slot.
        if (voices_[weakest].priority < params.priority) return {};
        slot = weakest;
    }
    Voice& v = voices_[slot];
    v.clip = std::move(clip);
    v.position = 0;
    v.volume = Clamp01(params.volume);
    v.pitch = ClampPitch(params.pitch);
    v.loop = params.loop;
    v.priority = params.priority;
    // The new generation is what turns ids of the slot's former playing stale.
    v.generation = nextGeneration_++;
    // Zero means "no voice", so the counter skips it when it wraps.
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    v.startedAt = playCount_++;
    v.playing = true;
    return VoiceId{static_cast<std::uint32_t>(slot), v.generation};
}

void Mixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        v->playing = false;
        v->clip.reset();
    }
}

void Mixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        v.playing = false;
        v.clip.reset();
    }
}

bool Mixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return Find(voice) != nullptr;
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->volume = Clamp01(volume);
}

void Mixer::SetPitch(VoiceId voice, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->pitch = ClampPitch(pitch);
}

void Mixer::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->loop = loop;
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = Clamp01(volume);
}

float Mixer::MasterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

std::size_t Mixer::PlayingVoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

std::uint64_t Mixer::FramesOut() const {
    std::lock_guard lock(mutex_);
    return framesOut_;
}

// The rate is in clip frames per output frame: a 22050 Hz clip at pitch 1 in a 44100 Hz mixer
// moves 0.5 per step. Changes only the voice passed in, so the caller must hold the lock.
bool Mixer::Step(Voice& v, double steps) const {
    const double length = static_cast<double>(v.clip->FrameCount());
    const double rate = static_cast<double>(v.pitch) * v.clip->SampleRate() / format_.sampleRate;
    v.position += rate * steps;
    if (v.position < length) return true;
    if (v.loop) {
        // The overshoot is kept so the loop stays in time: in a clip of 100 frames, position 104
        // becomes 4.
        v.position = std::fmod(v.position, length);
        return true;
    }
    v.playing = false;
    v.clip.reset();
    return false;
}

void Mixer::Render(float* out, std::size_t frames) {
    const std::size_t channels = static_cast<std::size_t>(format_.channels);
    std::fill(out, out + frames * channels, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (!v.playing) continue;
        const AudioClip& clip = *v.clip;
        const std::size_t length = clip.FrameCount();
        const double rate = static_cast<double>(v.pitch) * clip.SampleRate() / format_.sampleRate;
        const float gain = v.volume * master_;
        if (rate <= 0.0) continue;  // held still: silent, and still playing
        // Positions are start + k * rate rather than a running sum, so Render and Advance over
        // the same frames leave a voice at the same place.
        double base = v.position;
        std::size_t f = 0;
        for (; f < frames; ++f) {
            double p = base + static_cast<double>(f) * rate;
            if (p >= static_cast<double>(length)) {
                if (!v.loop) break;
                while (p >= static_cast<double>(length)) {
                    // The base moves back too, so later frames follow from the wrapped place. With
                    // length 4, rate 1 and base 2, f = 2 gives 4, which wraps to 0 and leaves base
                    // -2; f = 3 then gives 1. The loop repeats because a fast voice can pass a
                    // very short clip more than once in one step.
                    base -= static_cast<double>(length);
                    p -= static_cast<double>(length);
                }
            }
            const auto i = static_cast<std::size_t>(p);
            const float frac = static_cast<float>(p - static_cast<double>(i));
            // The frame after the last is the first again when looping, else the last held.
            const std::size_t next = i + 1 < length ? i + 1 : (v.loop ? 0 : i);
            float* o = out + f * channels;
            if (channels == 2) {
                for (int c = 0; c < 2; ++c) {
                    const float a = clip.Sample(i, c), b = clip.Sample(next, c);
                    o[c] += (a + (b - a) * frac) * gain;
                }
            } else {
                float s = 0;
                for (int c = 0; c < clip.Channels(); ++c) {
                    const float a = clip.Sample(i, c), b = clip.Sample(next, c);
                    s += a + (b - a) * frac;
                }
                o[0] += s / static_cast<float>(clip.Channels()) * gain;
            }
        }
        // The loop broke off early, so a voice that does not loop ran out inside this buffer. It
        // adds nothing to the remaining frames.
        if (f < frames) {
            v.playing = false;
            v.clip.reset();
        } else {
            v.position = base + static_cast<double>(frames) * rate;
            // The end can fall exactly on the buffer's edge, which the loop above does not see:
            // 100 frames at rate 1 leave a 100-frame clip at 100. Zero steps make Step end or wrap
            // it now, not one buffer later.
            if (v.position >= static_cast<double>(length)) Step(v, 0);
        }
    }
    // Clamped only after all voices are in, so loud ones can still cancel each other out; 0.8 +
    // 0.8 becomes 1.
    for (std::size_t i = 0; i < frames * channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    framesOut_ += frames;
}

void Mixer::Advance(std::size_t frames) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.playing) Step(v, static_cast<double>(frames));
    }
    framesOut_ += frames;
}

}  // namespace engine
