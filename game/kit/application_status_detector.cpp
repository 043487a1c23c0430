/*
 * Holds the reported application state in a single static record and turns changes to it into
 * events. Each Notify function compares, stores, then raises. WaitForFlag answers at once if it
 * can; otherwise it starts one of the two routines here on the singleton component, which tests
 * the flag as frames pass.
 */
#include "game/kit/application_status_detector.h"

#include "engine/core/log.h"

namespace VedazEvarav {
namespace {

struct Status {
    bool suspended = false;
    bool quitting = false;
    ScreenOrientation orientation = ScreenOrientation::Unknown;
    std::function<bool()> networkProbe;
};

// Built on the first call, so the record is ready even for code that runs during static
// initialization.
Status& TheStatus() {
    static Status status;
    return status;
}

// Both functions are taken by value: they must live in the coroutine, because the caller has
// returned long before they are used.
engine::Routine WaitThenCall(std::function<bool()> flag, std::function<void()> action) {
    engine::Until isSet{std::move(flag)};  // named: see the note on temporaries in routine.h
    co_await isSet;
    action();
}

engine::Routine WaitOrTimeOut(std::function<bool()> flag, double deadline, std::function<void(bool)> action) {
    // A reference, so each pass of the loop reads the current time and not that of the start.
    const engine::FrameTime& clock = co_await engine::CurrentTime{};
    for (;;) {
        co_await engine::NextFrame();
        // Tested before the deadline, so a flag that comes true on the very frame of the timeout
        // still counts as success.
        if (flag()) {
            action(true);
            co_return;
        }
        if (clock.time + 1e-6 >= deadline) {  // the tolerance lets 30 frames make half a second
            action(false);
            co_return;
        }
    }
}

}  // namespace

void ApplicationStatusDetector::NotifySuspend() {
    Status& s = TheStatus();
    if (s.suspended) return;
    // Stored before the event is raised, so a listener that asks IsSuspended sees the new state,
    // and a repeated call from inside a listener returns early. The other Notify functions keep
    // the same order.
    s.suspended = true;
    OnSuspend.Raise();
}

void ApplicationStatusDetector::NotifyResume() {
    Status& s = TheStatus();
    if (!s.suspended) return;
    s.suspended = false;
    OnResume.Raise();
}

void ApplicationStatusDetector::NotifyQuit() {
    Status& s = TheStatus();
    if (s.quitting) return;
    s.quitting = true;
    OnQuit.Raise();
}

void ApplicationStatusDetector::NotifyOrientation(ScreenOrientation orientation) {
    Status& s = TheStatus();
    if (s.orientation == orientation) return;
    s.orientation = orientation;
    OnChangeOrientation.Raise(orientation);
}

bool ApplicationStatusDetector::IsSuspended() { return TheStatus().suspended; }
bool ApplicationStatusDetector::IsQuitting() { return TheStatus().quitting; }
ScreenOrientation ApplicationStatusDetector::Orientation() { return TheStatus().orientation; }

bool ApplicationStatusDetector::HasNetworkConnection() {
    const auto& probe = TheStatus().networkProbe;
    return probe ? probe() : true;
}

void ApplicationStatusDetector::SetNetworkProbe(std::function<bool()> probe) { TheStatus().networkProbe = std::move(probe); }

// Writes the fields directly, not through the Notify functions, so no event is raised.
void ApplicationStatusDetector::ResetStatus() {
    Status& s = TheStatus();
    s.suspended = false;
    s.quitting = false;
    s.orientation = ScreenOrientation::Unknown;
    s.networkProbe = nullptr;
}

// The returned handle is empty when nothing was started: the action already ran, an argument was
// unset, or no scene is active.
engine::RoutineHandle ApplicationStatusDetector::WaitForFlag(std::function<bool()> flag, std::function<void()> action) {
    if (!action || !flag) return {};
    if (flag()) {
        action();
        return {};
    }
    // Asked for only after the first test, so a flag that already holds needs no scene and makes
    // no host object.
    ApplicationStatusDetector* host = Instance();
    if (!host) {
        engine::Log::Warning("ApplicationStatusDetector.WaitForFlag: no scene to wait in; the action is dropped");
        return {};
    }
    return host->StartRoutine(WaitThenCall(std::move(flag), std::move(action)));
}

engine::RoutineHandle ApplicationStatusDetector::WaitForFlag(std::function<bool()> flag, float timeoutSeconds, std::function<void(bool)> action) {
    if (!action) return {};
    // Without a flag there is nothing to wait for, so it is reported at once as timed out.
    if (!flag) {
        action(false);
        return {};
    }
    if (flag()) {
        action(true);
        return {};
    }
    ApplicationStatusDetector* host = Instance();
    if (!host) {
        engine::Log::Warning("ApplicationStatusDetector.WaitForFlag: no scene to wait in; reported as timed out");
        action(false);
        return {};
    }
    // Called at time 10 with a timeout of 2, it gives up on the first frame at about 12 or later.
    // Even a timeout of 0 waits one frame and tests the flag again.
    const double deadline = host->Time().time + timeoutSeconds;
    return host->StartRoutine(WaitOrTimeOut(std::move(flag), deadline, std::move(action)));
}

}  // namespace VedazEvarav
