#pragma once
// The sound service: clips by name from the sound folder ("Audios/", content/sounds), played on
// pooled sources, one stored switch for all sound, and the music source.
//
//   AudioManager* audio = AudioManager::Instance();
//   audio->PlayOneShot("Coin", 0.35f, 1.0f);                       // fire and forget
//   SoundEffect* fan = audio->GetSoundEffect("Fan", 0.1f, 1.0f, *this);  // reserved by this component
//   fan->SetLoop(true); fan->Play(); ... audio->ReturnSoundEffect(fan);
//
// A reserved source goes back to the pool when its owner hands it back or, at the latest, on the
// frame after its owner is destroyed, so a stage torn down with a looping fan never leaves the fan
// sounding nor the source lost to the pool.
//
// A clip that is missing does nothing and is looked for again at the next request; a clip file
// that is broken is reported once.
//
// The scene data: a BackgroundMusic and a SoundEffectPool among the manager's children, the list of
// clips to load at creation, and the pool's size. RegisterFeedbackTemplates (feedback_templates.h)
// makes that object from content/settings/AudioSettings.json.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "game/feedback/my_audio_source.h"
#include "game/feedback/sound_effect.h"
#include "game/feedback/sound_effect_pool.h"
#include "game/kit/singleton_component.h"

class RegisterBoolParameter;

namespace QuillonUtilities {

class AudioManager : public SingletonComponent<AudioManager> {
public:
    static constexpr std::string_view kTypeName = "AudioManager";
    static constexpr std::string_view kClipFolder = "Audios/";
    static constexpr std::size_t kRequestLimit = 1000;  // the request record keeps the newest

    AudioManager();
    ~AudioManager() override;

    // Scene data, taken from the children at creation when not set before.
    engine::Handle<BackgroundMusic> backgroundMusic;
    engine::Handle<SoundEffectPool> soundEffectPool;
    std::vector<std::string> preloadAudioClipNames;

    void PlayOneShot(std::string_view name, float volume, float pitch);
    // A source prepared with the clip, DefaultVolume = volume and the pitch, not yet playing, and
    // reserved by `owner` until ReturnSoundEffect or until `owner` is destroyed. None when the
    // clip is missing or the pool has no source to give.
    SoundEffect* GetSoundEffect(std::string_view name, float volume, float pitch, const engine::Object& owner);
    // Stops the source and hands it back. Handing back twice, or none, changes nothing.
    void ReturnSoundEffect(SoundEffect* effect);

    void PlayBGM(std::string_view name, float volume, float pitch);
    void StopBGM();
    bool IsPlayingBGM();

    // The stored sound switch ("IsAvailableAudio"): what Play of every source reads.
    void SetEnable(bool enable);
    bool IsAvailable() const;

    // The clip by name: from the cache, else from the sound folder (cached when found).
    std::shared_ptr<const engine::AudioClip> GetClip(std::string_view name);
    std::size_t ReservedCount() const { return reservations_.size(); }

    // What was asked of the service, newest last, with the frame and the outcome, for the runner's
    // state: {"available": true, "requests": [{"frame": 3, "call": "PlayOneShot", "name": "Coin",
    // "volume": 0.35, "pitch": 1, "played": true}, ...]}.
    nlohmann::json StateJson() const;

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
    void Update() override;

private:
    struct Reservation {
        engine::Handle<SoundEffect> effect;
        std::weak_ptr<engine::LifeToken> ownerLife;
    };
    struct Request {
        std::int64_t frame;
        std::string call;
        std::string name;
        float volume, pitch;
        bool played;
    };

    SoundEffectPool* Pool();
    void Record(std::string call, std::string_view name, float volume, float pitch, bool played);
    void DropReservation(const SoundEffect* effect);

    std::unique_ptr<RegisterBoolParameter> isAvailable_;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> clipDictionary_;
    std::set<std::string, std::less<>> reportedBroken_;
    std::vector<Reservation> reservations_;
    std::deque<Request> requests_;
};

}  // namespace QuillonUtilities
