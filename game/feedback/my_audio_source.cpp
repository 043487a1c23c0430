/*
 * Forwards to one engine source on the same object, which Source() finds or adds at first need and
 * then keeps as a plain pointer. Both kinds of play ask VolumeForPlay for the volume and write it
 * to the source before starting it, so a volume given through SetVolume lasts only until the next
 * play.
 */
#include "game/feedback/my_audio_source.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/feedback/audio_manager.h"
#include "game/persistence/registered_parameters.h"

namespace QuillonUtilities {

engine::AudioSource& MyAudioSource::Source() {
    if (!source_) {
        source_ = GetGameObject().GetComponent<engine::AudioSource>();
        if (!source_) source_ = &GetGameObject().AddComponent<engine::AudioSource>();
    }
    return *source_;
}

std::shared_ptr<const engine::AudioClip> MyAudioSource::Clip() { return Source().Clip(); }
void MyAudioSource::SetClip(std::shared_ptr<const engine::AudioClip> clip) { Source().SetClip(std::move(clip)); }
int MyAudioSource::Priority() { return Source().Priority(); }
void MyAudioSource::SetPriority(int priority) { Source().SetPriority(priority); }
bool MyAudioSource::IsPlaying() { return Source().IsPlaying(); }
bool MyAudioSource::IsLoop() { return Source().Loop(); }
void MyAudioSource::SetLoop(bool loop) { Source().SetLoop(loop); }
float MyAudioSource::Volume() { return Source().Volume(); }
void MyAudioSource::SetVolume(float volume) { Source().SetVolume(volume); }
float MyAudioSource::Pitch() { return Source().Pitch(); }
void MyAudioSource::SetPitch(float pitch) { Source().SetPitch(pitch); }

float MyAudioSource::VolumeForPlay() const {
    bool soundOn;
    // Asked first because Instance() would make a manager for the scene just to read the switch.
    if (AudioManager::HasInstance()) {
        soundOn = AudioManager::Instance()->IsAvailable();
    } else {
        // No manager in this scene: the stored switch still decides.
        soundOn = RegisterBoolParameter(stored_keys::kIsAvailableAudio).GetValue();
    }
    return soundOn ? DefaultVolume : 0.0f;
}

void MyAudioSource::Play() {
    // With DefaultVolume 0.6 this sets 0.6 or, with sound off, 0; the source is started either
    // way.
    Source().SetVolume(VolumeForPlay());
    Source().Play();
}

void MyAudioSource::PlayOneShot() {
    Source().SetVolume(VolumeForPlay());
    Source().PlayOneShot(Source().Clip());
}

void MyAudioSource::Stop() { Source().Stop(); }

}  // namespace QuillonUtilities
