#pragma once
// The objects of the feedback services, as templates of a scene:
//   "AudioManager": the manager with its music source and its pool of sound effects, sized and
//                   preloaded as content/settings/AudioSettings.json says;
//   "SoundEffect":  one pooled source.
// The audio manager is a scene singleton: Instance() makes it from this template when the scene
// has none on its "GameController" object.
#include <string>
#include <vector>

namespace engine {
class SettingsReader;
class TemplateRegistry;
}  // namespace engine

namespace QuillonUtilities {

struct AudioSettings {
    static constexpr const char* kAssetName = "AudioSettings";
    static constexpr int kMaxPoolSize = 32;  // the mixer's voices

    int soundEffectPoolSize = 8;
    std::vector<std::string> preloadAudioClipNames;

    void Read(engine::SettingsReader& r);
};

inline constexpr const char* kSoundEffectTemplate = "SoundEffect";

void RegisterFeedbackTemplates(engine::TemplateRegistry& templates);

}  // namespace QuillonUtilities
