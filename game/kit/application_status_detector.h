#pragma once
// The application's state as the platform reports it: suspended (sent to the background or the
// window lost focus), resumed, quitting, and the screen orientation. The platform layer calls the
// Notify functions from the app loop; services subscribe to the events, which live for the whole
// run. The component hosts the framework's flag waits. Main thread only.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/routine.h"
#include "game/kit/framework_singleton.h"
#include "game/kit/game_event.h"

namespace VedazEvarav {

enum class ScreenOrientation : std::int32_t { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

class ApplicationStatusDetector : public SingletonComponent<ApplicationStatusDetector> {
public:
    static constexpr std::string_view kTypeName = "ApplicationStatusDetector";

    inline static QuillonUtilities::GameEvent<> OnSuspend;
    inline static QuillonUtilities::GameEvent<> OnResume;
    inline static QuillonUtilities::GameEvent<> OnQuit;
    inline static QuillonUtilities::GameEvent<ScreenOrientation> OnChangeOrientation;

    // Each raises its event only on a change: a second suspend before a resume is not reported
    // again, and quitting is reported once per run.
    static void NotifySuspend();
    static void NotifyResume();
    static void NotifyQuit();
    static void NotifyOrientation(ScreenOrientation orientation);

    static bool IsSuspended();
    static bool IsQuitting();
    static ScreenOrientation Orientation();

    // Whether the device can reach the network, as the platform's probe says. Until the platform
    // sets one, a stand-in answers that it can.
    static bool HasNetworkConnection();
    static void SetNetworkProbe(std::function<bool()> probe);

    // Calls `action` at once when `flag()` holds, otherwise on the first frame at which it does.
    static engine::RoutineHandle WaitForFlag(std::function<bool()> flag, std::function<void()> action);
    // As above with `action(true)`; but when the flag still does not hold on a frame at which
    // `timeoutSeconds` of scaled game time have passed since the call, `action(false)` and no more.
    static engine::RoutineHandle WaitForFlag(std::function<bool()> flag, float timeoutSeconds, std::function<void(bool)> action);

    // Back to a fresh run's state (running, not quitting, orientation unknown, stand-in probe);
    // listeners stay.
    static void ResetStatus();
};

}  // namespace VedazEvarav
