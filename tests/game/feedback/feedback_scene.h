#pragma once
// A scene with the feedback services as the game has them: the audio system's silent output
// (captured on request), a preference store in memory, the recording vibrator, and the feedback
// templates. Stepped frame by frame.
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/recording_vibrator.h"
#include "game/feedback/feedback_templates.h"
#include "game/feedback/vibration_manager.h"

namespace feedback_test {

struct FeedbackScene {
    engine::PreferenceStore store;
    engine::PreferenceStore::Installation storeInstalled{store};
    engine::RecordingVibrator vibrator;
    engine::Vibrator::Installation vibratorInstalled{vibrator};
    engine::Scene scene;
    engine::AudioSystem& audio;

    FeedbackScene() : audio(scene.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioOutput::Manual))) {
        engine::Log::SetEchoToStderr(false);
        engine::Log::ClearCapture();
        VedazEvarav::Vibration::VibrationManager::ResetForTests();
        QuillonUtilities::RegisterFeedbackTemplates(scene.Templates());
    }
    ~FeedbackScene() { VedazEvarav::Vibration::VibrationManager::ResetForTests(); }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene.RunFrame();
    }
    std::int64_t Frame() const { return scene.Time().frameCount; }
};

}  // namespace feedback_test
