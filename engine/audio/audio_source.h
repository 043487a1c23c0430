#pragma once
// A sound source on a scene object: a clip with volume, pitch, loop and priority, played through
// the scene's AudioSystem.
//
//   Play()            restarts the clip from its start, looping while Loop() is set;
//   PlayOneShot(clip) sounds a clip once on a voice of its own, over whatever already plays;
//   Stop()            silences both.
//
// Volume and pitch changes reach what is already sounding. Like any sound source, it stops when it
// is disabled, its object is deactivated, or it is destroyed, and a source that is not active and
// enabled does not start. Without an AudioSystem in the scene it plays nothing (logged once).
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // A new clip takes effect at the next Play; what sounds now goes on.
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to [0, Mixer::kMaxPitch]
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    int Priority() const { return priority_; }
    void SetPriority(int priority);  // clamped to [0, 256]; 0 is the most important

    void Play();
    // `volumeScale` multiplies the source's volume for this one playing. An empty clip does nothing.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void Stop();
    bool IsPlaying() const;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };

    Mixer* FindMixer();
    void DropEnded(Mixer& mixer);

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    int priority_ = 128;
    VoiceId voice_;
    std::vector<OneShot> oneShots_;
    bool warnedNoSystem_ = false;
};

}  // namespace engine
