/*
 * Registers, under ParticleManager's type name, a builder that adds the manager to a root object
 * and fills its two preload lists from a settings asset. The asset is read inside the builder, so
 * it is loaded when an object is built, not at registration.
 */
#include "game/feedback/particle_templates.h"

#include "engine/core/game_object.h"
#include "engine/core/template_registry.h"
#include "engine/platform/settings_asset.h"
#include "engine/platform/settings_reader.h"
#include "game/feedback/particle_manager.h"

namespace QuillonUtilities {

void ParticleSettings::Read(engine::SettingsReader& r) {
    r.Field("preloadParticleNames", preloadParticleNames);
    r.Field("preloadMomentParticleNames", preloadMomentParticleNames);
}

void RegisterParticleTemplates(engine::TemplateRegistry& templates) {
    templates.Register(std::string(ParticleManager::kTypeName), [](engine::GameObject& root) {
        ParticleSettings settings;
        engine::LoadSettingsAsset(ParticleSettings::kAssetName, [&](engine::SettingsReader& r) { settings.Read(r); });
        auto& manager = root.AddComponent<ParticleManager>();
        // Set after AddComponent has returned, so code that runs inside that call does not see
        // these names yet.
        manager.preloadParticleNames = settings.preloadParticleNames;
        manager.preloadMomentParticleNames = settings.preloadMomentParticleNames;
    });
}

}  // namespace QuillonUtilities
