#pragma once
// A pooled sound source: one engine sound source on the same object, played at DefaultVolume when
// the player has sound on and at 0 when it is off. The switch is read at the moment of each Play,
// so switching sound off does not silence what already plays (a looping fan keeps its volume
// until it is stopped and played again).
#include <memory>

#include "engine/audio/audio_clip.h"
#include "game/feedback/pool_component.h"

namespace engine {
class AudioSource;
}

namespace QuillonUtilities {

class MyAudioSource : public PoolComponent {
public:
    // The volume Play gives the source while sound is on.
    float DefaultVolume = 1.0f;

    // The engine source on this object, found on first use (added when the object has none).
    engine::AudioSource& Source();

    std::shared_ptr<const engine::AudioClip> Clip();
    void SetClip(std::shared_ptr<const engine::AudioClip> clip);
    int Priority();
    void SetPriority(int priority);
    bool IsPlaying();
    bool IsLoop();
    void SetLoop(bool loop);

    virtual float Volume();
    virtual void SetVolume(float volume);
    virtual float Pitch();
    virtual void SetPitch(float pitch);
    // The source as set up, looping while IsLoop.
    virtual void Play();
    // The whole clip once, looping or not.
    virtual void PlayOneShot();
    virtual void Stop();

protected:
    // The volume for a play starting now: DefaultVolume with sound on, 0 with it off.
    float VolumeForPlay() const;

private:
    engine::AudioSource* source_ = nullptr;
};

class BackgroundMusic : public MyAudioSource {};

}  // namespace QuillonUtilities
