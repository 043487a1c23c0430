/*
 * Holds the player's switch in two places, the stored parameter and the vibration framework, and
 * passes single vibrations to the framework and text patterns to the pattern player. SetEnable is
 * the one path that writes both places, and construction goes through it too, so the framework has
 * the stored value before the first request.
 */
#include "game/feedback/my_vibration_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/feedback/vibration_action.h"
#include "game/feedback/vibration_creator.h"
#include "game/feedback/vibration_manager.h"
#include "game/kit/singleton_component.h"
#include "game/persistence/registered_parameters.h"

namespace QuillonUtilities {

using VedazEvarav::Vibration::VibrationManager;

MyVibrationManager::MyVibrationManager() : enable_(std::make_unique<RegisterBoolParameter>(stored_keys::kVibrationEnable)) {
    SetEnable(enable_->GetValue());
}

MyVibrationManager::~MyVibrationManager() = default;

void MyVibrationManager::SetEnable(bool value) {
    enable_->SetValue(value);
    VibrationManager::Instance().SetEnable(value);
}

bool MyVibrationManager::Enable() const { return enable_->GetValue(); }

bool MyVibrationManager::IsSupported() const { return VibrationManager::Instance().IsSupported(); }

bool MyVibrationManager::Vibrate(VibrationType type, bool vibrateUnSupported) {
    VibrationManager& framework = VibrationManager::Instance();
    // An unsupported device ends the call here unless the caller asks to try anyway; the
    // framework's answer is then returned.
    if (!framework.IsSupported() && !vibrateUnSupported) return false;
    const int kind = static_cast<int>(type);
    // Kind 7 passes unchanged, while 0 and 8 both become SelectionChange.
    return framework.Vibrate(kind >= 1 && kind <= 7 ? type : VibrationType::SelectionChange);
}

engine::Component* MyVibrationManager::PatternHost() {
    // A host destroyed since it was set reads as none, and the scene is searched instead. The
    // found singleton is not stored, so each such call searches again.
    if (engine::Component* host = host_.Get()) return host;
    if (engine::Scene* scene = engine::Scene::Active()) {
        for (engine::GameObject* object : scene->FindObjectsWithTag(SceneSingleton::findTag)) {
            if (auto* singleton = object->GetComponent<SceneSingleton>()) return singleton;
        }
    }
    return nullptr;
}

bool MyVibrationManager::VibrateCustomVibrate(std::string_view pattern) {
    engine::Component* host = PatternHost();
    if (!host) {
        engine::Log::Warning("vibration pattern \"" + std::string(pattern) + "\" not played: no game controller to run it on");
        return false;
    }
    VibrationCreator::Instance().Play(VibrationAction::StringToActions(pattern), *host);
    return true;
}

}  // namespace QuillonUtilities
