/*
 * Turns requests by clip name into playing sources and keeps a record of what was asked. A request
 * first gets its clip from the cache or the sound folder, then a source: one-shots and reserved
 * sounds draw on the pool, music uses its single source. One-shots return themselves when they
 * end, while reserved sources stay in a list that Update checks each frame for owners that are
 * gone. The stored switch is read on demand, so a change applies to the next request recorded.
 */
#include "game/feedback/audio_manager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/audio/clip_files.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/persistence/registered_parameters.h"

namespace QuillonUtilities {

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

void AudioManager::OnSingletonAwake() {
    isAvailable_ = std::make_unique<RegisterBoolParameter>(stored_keys::kIsAvailableAudio);
    if (!backgroundMusic) backgroundMusic = GetGameObject().GetComponentInChildren<BackgroundMusic>(true);
    if (!soundEffectPool) soundEffectPool = GetGameObject().GetComponentInChildren<SoundEffectPool>(true);
    // The returned clip is dropped here on purpose: the call is made to fill the cache.
    for (const std::string& name : preloadAudioClipNames) GetClip(name);
}

void AudioManager::OnSingletonDestroy() { StopBGM(); }

SoundEffectPool* AudioManager::Pool() {
    SoundEffectPool* pool = soundEffectPool.Get();
    if (!pool) engine::Log::Error("AudioManager has no SoundEffectPool: sounds cannot play");
    return pool;
}

// Only a loaded clip enters the cache, so a missing or broken name goes back to the folder on each
// request.
std::shared_ptr<const engine::AudioClip> AudioManager::GetClip(std::string_view name) {
    if (auto it = clipDictionary_.find(name); it != clipDictionary_.end()) return it->second;
    engine::ClipLoad load = engine::LoadContentClip(name);
    if (load.status == engine::ClipLoad::Status::Loaded) {
        auto clip = std::shared_ptr<const engine::AudioClip>(std::move(load.clip));
        // No code here removes an entry, so a clip stays in memory as long as the manager does.
        clipDictionary_.emplace(std::string(name), clip);
        return clip;
    }
    // A missing clip is silent by design; a broken one is a content fault worth one line.
    if (load.status == engine::ClipLoad::Status::Invalid && reportedBroken_.insert(std::string(name)).second) {
        engine::Log::Error("sound \"" + std::string(name) + "\" cannot play: " + load.error);
    }
    return nullptr;
}

void AudioManager::PlayOneShot(std::string_view name, float volume, float pitch) {
    auto clip = GetClip(name);
    // The pool is asked only once there is a clip, so a missing name neither takes a source nor
    // logs a missing pool.
    SoundEffectPool* pool = clip ? Pool() : nullptr;
    SoundEffect* effect = pool ? pool->GetInstance() : nullptr;
    // Recorded before the early return so failed requests show too; played is true only with a
    // clip, a source and the switch on.
    Record("PlayOneShot", name, volume, pitch, effect != nullptr && IsAvailable());
    if (!effect) return;
    effect->SetClip(std::move(clip));
    effect->DefaultVolume = volume;
    effect->SetPitch(pitch);
    // A reserved source may have been set looping by its owner, and ReturnSoundEffect does not
    // undo that; left looping, a one-shot would not reach its end.
    effect->SetLoop(false);
    // The callback runs later, when the pool or the source may have been destroyed; handles then
    // give null where raw pointers would dangle.
    engine::Handle<SoundEffectPool> poolHandle(pool);
    engine::Handle<SoundEffect> self(effect);
    effect->PlayOneShot([poolHandle, self] {
        if (SoundEffectPool* p = poolHandle.Get()) p->ReturnInstance(self.Get());
    });
}

SoundEffect* AudioManager::GetSoundEffect(std::string_view name, float volume, float pitch, const engine::Object& owner) {
    auto clip = GetClip(name);
    SoundEffectPool* pool = clip ? Pool() : nullptr;
    SoundEffect* effect = pool ? pool->GetInstance() : nullptr;
    // Here played means that a source was handed out, whatever the switch says, since the caller
    // starts it later.
    Record("GetSoundEffect", name, volume, pitch, effect != nullptr);
    if (!effect) return nullptr;
    effect->SetClip(std::move(clip));
    effect->DefaultVolume = volume;
    effect->SetPitch(pitch);
    effect->SetLoop(false);
    // Only a weak reference to the owner's life is held, so the reservation does not keep the
    // owner alive and can tell when it is gone.
    reservations_.push_back({effect, owner.LifeWeak()});
    return effect;
}

void AudioManager::DropReservation(const SoundEffect* effect) {
    // Entries whose source has been destroyed are swept out in the same pass.
    std::erase_if(reservations_, [&](const Reservation& r) { return r.effect.Get() == effect || !r.effect; });
}

void AudioManager::ReturnSoundEffect(SoundEffect* effect) {
    if (!effect || !effect->IsAlive()) return;
    // The reservation goes before the source does; otherwise the old owner's end could pull the
    // source away from its next user.
    DropReservation(effect);
    effect->Stop();
    if (SoundEffectPool* pool = soundEffectPool.Get()) pool->ReturnInstance(effect);
}

void AudioManager::Update() {
    // Reserved sources whose owner is gone come home.
    std::vector<SoundEffect*> orphans;
    for (const Reservation& r : reservations_) {
        if (r.effect && r.ownerLife.expired()) orphans.push_back(r.effect.Get());
    }
    // Returned after the loop, because each return erases from reservations_ and would invalidate
    // the iteration above.
    for (SoundEffect* effect : orphans) ReturnSoundEffect(effect);
    std::erase_if(reservations_, [](const Reservation& r) { return !r.effect; });
}

void AudioManager::PlayBGM(std::string_view name, float volume, float pitch) {
    auto clip = GetClip(name);
    BackgroundMusic* music = clip ? backgroundMusic.Get() : nullptr;
    Record("PlayBGM", name, volume, pitch, music != nullptr && IsAvailable());
    // With no clip the music source is left untouched, so a track already playing goes on.
    if (!music) return;
    music->SetClip(std::move(clip));
    music->DefaultVolume = volume;
    music->SetPitch(pitch);
    music->Play();
}

void AudioManager::StopBGM() {
    if (BackgroundMusic* music = backgroundMusic.Get()) music->Stop();
}

bool AudioManager::IsPlayingBGM() {
    BackgroundMusic* music = backgroundMusic.Get();
    return music && music->IsPlaying();
}

void AudioManager::SetEnable(bool enable) {
    // The switch may be set before the awake step has made the parameter.
    if (!isAvailable_) isAvailable_ = std::make_unique<RegisterBoolParameter>(stored_keys::kIsAvailableAudio);
    isAvailable_->SetValue(enable);
}

bool AudioManager::IsAvailable() const {
    if (isAvailable_) return isAvailable_->GetValue();
    return RegisterBoolParameter(stored_keys::kIsAvailableAudio).GetValue();
}

void AudioManager::Record(std::string call, std::string_view name, float volume, float pitch, bool played) {
    requests_.push_back({GetScene().Time().frameCount, std::move(call), std::string(name), volume, pitch, played});
    // The 1001st request pushes out the first, so the record stays at 1000 entries.
    if (requests_.size() > kRequestLimit) requests_.pop_front();
}

nlohmann::json AudioManager::StateJson() const {
    nlohmann::json requests = nlohmann::json::array();
    for (const Request& r : requests_) {
        requests.push_back({{"frame", r.frame}, {"call", r.call}, {"name", r.name}, {"volume", r.volume}, {"pitch", r.pitch}, {"played", r.played}});
    }
    return {{"available", IsAvailable()}, {"reserved", reservations_.size()}, {"requests", std::move(requests)}};
}

}  // namespace QuillonUtilities
