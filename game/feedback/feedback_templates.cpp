/*
 * Registers the recipes for the pooled sound effect and for the sound manager with its children.
 * The settings file is read when a manager object is built, not at registration, and supplies the
 * pool size and the clips to preload. The pool refers to the sound effect by template name, which
 * ties the two recipes together.
 */
#include "game/feedback/feedback_templates.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/template_registry.h"
#include "engine/platform/settings_asset.h"
#include "engine/platform/settings_reader.h"
#include "game/feedback/audio_manager.h"

namespace QuillonUtilities {

void AudioSettings::Read(engine::SettingsReader& r) {
    // Read into a local first, so a bad value does not reach the member: a size of 0 is logged and
    // the earlier size stays.
    int size = soundEffectPoolSize;
    r.Field("soundEffectPoolSize", size);
    if (size >= 1 && size <= kMaxPoolSize) {
        soundEffectPoolSize = size;
    } else {
        engine::Log::Error(std::string("settings/") + kAssetName + ".json: soundEffectPoolSize " + std::to_string(size) + " is outside 1.." +
                           std::to_string(kMaxPoolSize) + "; using " + std::to_string(soundEffectPoolSize));
    }
    r.Field("preloadAudioClipNames", preloadAudioClipNames);
}

void RegisterFeedbackTemplates(engine::TemplateRegistry& templates) {
    templates.Register(kSoundEffectTemplate, [](engine::GameObject& root) {
        root.AddComponent<engine::AudioSource>();
        root.AddComponent<SoundEffect>();
    });
    templates.Register(std::string(AudioManager::kTypeName), [](engine::GameObject& root) {
        AudioSettings settings;
        engine::LoadSettingsAsset(AudioSettings::kAssetName, [&](engine::SettingsReader& r) { settings.Read(r); });

        engine::GameObject& music = root.GetScene().CreateObject("BackgroundMusic", &root);
        // Looping is set once here, since PlayBGM does not set it.
        music.AddComponent<engine::AudioSource>().SetLoop(true);
        music.AddComponent<BackgroundMusic>();

        engine::GameObject& poolObject = root.GetScene().CreateObject("SoundEffectPool", &root);
        auto& pool = poolObject.AddComponent<SoundEffectPool>();
        pool.SetOriginal(kSoundEffectTemplate);
        pool.maxCount = settings.soundEffectPoolSize;
        pool.isAwakeInstance = true;

        // Added after both children exist, so its search for the music source and the pool can
        // find them.
        auto& manager = root.AddComponent<AudioManager>();
        manager.preloadAudioClipNames = settings.preloadAudioClipNames;
    });
}

}  // namespace QuillonUtilities
