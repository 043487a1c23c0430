#pragma once
// The sound and vibration of a run, set up in one place by the app:
//
//   feedback::FeedbackServices feedback(feedback::FeedbackServices::Mode::Window);  // lives for the run
//   feedback.SetUpScene(scene);            // the audio system and the feedback templates
//   feedback.AddStateSections(report);     // "sound", "effects" and "vibration" in the run's state
//
// Window: sound through the SDL output device (silent, with one log line, when none opens) and
// vibration through a gamepad's rumble when there is one. Headless: the frame-paced silent output
// and the vibrator stand-in. Either way every vibration request is recorded with its frame.
#include <memory>

#include "engine/platform/recording_vibrator.h"

namespace engine {
class Scene;
class StateReport;
}  // namespace engine

namespace feedback {

class FeedbackServices {
public:
    enum class Mode { Window, Headless };

    // Installs the vibrator for as long as this object lives.
    explicit FeedbackServices(Mode mode);
    ~FeedbackServices();
    FeedbackServices(const FeedbackServices&) = delete;
    FeedbackServices& operator=(const FeedbackServices&) = delete;

    void SetUpScene(engine::Scene& scene) const;
    void AddStateSections(engine::StateReport& report) const;
    engine::RecordingVibrator& Vibrator() { return *vibrator_; }

private:
    Mode mode_;
    std::unique_ptr<engine::RecordingVibrator> vibrator_;
    std::unique_ptr<engine::Vibrator::Installation> installation_;
};

}  // namespace feedback
