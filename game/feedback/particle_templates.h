#pragma once
// The effect service's object, as a template of a scene:
//   "ParticleManager": the manager, preloading the effects content/settings/ParticleSettings.json
//                      lists. Instance() makes it from this template when the scene has none on
//                      its "GameController" object.
#include <string>
#include <vector>

namespace engine {
class SettingsReader;
class TemplateRegistry;
}  // namespace engine

namespace QuillonUtilities {

struct ParticleSettings {
    static constexpr const char* kAssetName = "ParticleSettings";

    std::vector<std::string> preloadParticleNames;
    std::vector<std::string> preloadMomentParticleNames;

    void Read(engine::SettingsReader& r);
};

void RegisterParticleTemplates(engine::TemplateRegistry& templates);

}  // namespace QuillonUtilities
