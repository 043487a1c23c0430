#pragma once
// The game's vibration: kinds and small text patterns (vibration_action.h), with the player's
// switch stored under "VibrationEnable" and kept in step with the framework's "Vibration".
//
//   MyVibrationManager::Instance().Vibrate(VibrationType::ImpactMedium);
//   MyVibrationManager::Instance().VibrateCustomVibrate("0,2,0,2,0,2");
//
// Patterns run as routines on the pattern host: the component set with SetPatternHost (the game
// manager sets itself), else a scene singleton on the active scene's "GameController" object.
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/feedback/vibration_type.h"
#include "game/kit/singleton.h"

class RegisterBoolParameter;

namespace QuillonUtilities {

class MyVibrationManager : public Singleton<MyVibrationManager> {
public:
    // Reads "VibrationEnable" (default on) and hands it to the framework. Instance() makes one for
    // the run; tests make their own.
    MyVibrationManager();
    ~MyVibrationManager();

    // Kinds outside 1..7 vibrate as SelectionChange. True when the device was asked to vibrate.
    bool Vibrate(VibrationType type, bool vibrateUnSupported = false);
    // False (and a log line) when there is no host to run the pattern on.
    bool VibrateCustomVibrate(std::string_view pattern);

    void SetEnable(bool value);
    bool Enable() const;
    bool IsSupported() const;

    void SetPatternHost(engine::Component& host) { host_ = &host; }

private:
    engine::Component* PatternHost();

    std::unique_ptr<RegisterBoolParameter> enable_;
    engine::Handle<engine::Component> host_;
};

}  // namespace QuillonUtilities
