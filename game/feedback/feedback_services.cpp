/*
 * Chooses the sound output and vibrator for a run by its mode, prepares scenes with them and
 * reports what they did. The constructor installs the vibrator, so the object has to exist before
 * vibration is requested. SetUpScene then gives a scene its audio system and templates, and
 * AddStateSections registers callbacks that gather the state when the report calls them.
 */
#include "game/feedback/feedback_services.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "engine/platform/state_report.h"
#include "engine/platform/vibrator.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/feedback_templates.h"
#include "game/feedback/particle_manager.h"
#include "game/feedback/particle_templates.h"
#include "game/persistence/registered_parameters.h"

namespace feedback {

FeedbackServices::FeedbackServices(Mode mode) : mode_(mode) {
    // Both modes wrap the vibrator in a recorder, so requests can be reported even when no device
    // is behind it.
    vibrator_ = mode == Mode::Window ? std::make_unique<engine::RecordingVibrator>(engine::MakeDeviceVibrator())
                                     : std::make_unique<engine::RecordingVibrator>();
    // Holds a reference to *vibrator_. Members are destroyed in reverse order of declaration, so
    // the installation ends before the vibrator does; keep that order in the class.
    installation_ = std::make_unique<engine::Vibrator::Installation>(*vibrator_);
}

FeedbackServices::~FeedbackServices() = default;

void FeedbackServices::SetUpScene(engine::Scene& scene) const {
    // A scene that already has an audio system keeps it, whatever output it was made with.
    if (!scene.GetSystem<engine::AudioSystem>()) {
        const auto output = mode_ == Mode::Window ? engine::AudioOutput::Device : engine::AudioOutput::Manual;
        scene.AddSystem(std::make_unique<engine::AudioSystem>(output));
    }
    QuillonUtilities::RegisterFeedbackTemplates(scene.Templates());
    QuillonUtilities::RegisterParticleTemplates(scene.Templates());
}

void FeedbackServices::AddStateSections(engine::StateReport& report) const {
    report.AddSection("sound", [] {
        using QuillonUtilities::AudioManager;
        if (AudioManager::HasInstance()) return AudioManager::Instance()->StateJson();
        // No sound requested yet: only the stored switch.
        return nlohmann::json{{"available", RegisterBoolParameter(stored_keys::kIsAvailableAudio).GetValue()}, {"requests", nlohmann::json::array()}};
    });
    report.AddSection("effects", [] {
        using QuillonUtilities::ParticleManager;
        if (ParticleManager::HasInstance()) return ParticleManager::Instance()->StateJson();
        return nlohmann::json{{"requests", nlohmann::json::array()}};
    });
    // The callback captures a raw pointer, so the report must not run this section after this
    // object is destroyed.
    report.AddSection("vibration", [vibrator = vibrator_.get()] {
        return nlohmann::json{{"enable", RegisterBoolParameter(stored_keys::kVibrationEnable).GetValue()}, {"requests", vibrator->ToJson()}};
    });
}

}  // namespace feedback
