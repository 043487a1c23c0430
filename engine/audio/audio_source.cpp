/*
 * Plays clips through the scene's mixer, which is looked up on each use rather than kept. One
 * voice belongs to Play, and a list holds the one-shots with their own volume scales. Setters
 * store the value first and then pass it to those voices, so it counts for later plays as well.
 * Ids of ended voices may linger, so whether something sounds is always asked of the mixer.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

Mixer* AudioSource::FindMixer() {
    if (auto* system = GetScene().GetSystem<AudioSystem>()) return &system->GetMixer();
    if (!warnedNoSystem_) {
        warnedNoSystem_ = true;
        Log::Warning("audio: the scene has no AudioSystem; the source on \"" + GetGameObject().Name() + "\" is silent");
    }
    return nullptr;
}

void AudioSource::DropEnded(Mixer& mixer) {
    // Runs before each new one-shot is added, which keeps the list from growing with every sound
    // played.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !mixer.IsPlaying(s.voice); });
}

void AudioSource::SetVolume(float volume) {
    // NaN is caught first because clamp would let it through.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    // With nothing started the mixer is not looked up, so setting up a silent source logs no
    // warning.
    Mixer* mixer = (voice_ || !oneShots_.empty()) ? FindMixer() : nullptr;
    if (!mixer) return;
    mixer->SetVolume(voice_, volume_);
    // The stored scale is applied afresh: volume 0.5 with scale 0.6 sounds at 0.3.
    for (const OneShot& s : oneShots_) mixer->SetVolume(s.voice, volume_ * s.scale);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, Mixer::kMaxPitch);
    Mixer* mixer = (voice_ || !oneShots_.empty()) ? FindMixer() : nullptr;
    if (!mixer) return;
    mixer->SetPitch(voice_, pitch_);
    for (const OneShot& s : oneShots_) mixer->SetPitch(s.voice, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_) {
        if (Mixer* mixer = FindMixer()) mixer->SetLoop(voice_, loop_);
    }
}

// Reaches the mixer with the next Play or one-shot; voices already sounding keep theirs.
void AudioSource::SetPriority(int priority) { priority_ = std::clamp(priority, 0, 256); }

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    Mixer* mixer = FindMixer();
    if (!mixer) return;
    mixer->Stop(voice_);
    voice_ = mixer->Play(clip_, VoiceParams{volume_, pitch_, loop_, priority_});
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    Mixer* mixer = FindMixer();
    if (!mixer) return;
    DropEnded(*mixer);
    // There is no upper cap here, so a scale of 2 can make up for a source volume of 0.5.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    const VoiceId voice = mixer->Play(std::move(clip), VoiceParams{volume_ * scale, pitch_, false, priority_});
    if (voice) oneShots_.push_back({voice, scale});
}

void AudioSource::Stop() {
    // Disabling and destroying both end up here, so a second call, or one on a source that never
    // played, does nothing.
    if (!voice_ && oneShots_.empty()) return;
    if (Mixer* mixer = FindMixer()) {
        mixer->Stop(voice_);
        for (const OneShot& s : oneShots_) mixer->Stop(s.voice);
    }
    voice_ = {};
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
    if (!voice_ && oneShots_.empty()) return false;
    // Looked up directly rather than through FindMixer, so asking never logs a warning.
    auto* system = GetScene().GetSystem<AudioSystem>();
    if (!system) return false;
    const Mixer& mixer = system->GetMixer();
    if (mixer.IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) { return mixer.IsPlaying(s.voice); });
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
