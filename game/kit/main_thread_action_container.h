#pragma once
// Hands actions from any thread to the main thread. The container is a scene component that binds
// the scene's three main-thread queues (engine/core/action_queue.h):
//   AddActionOnUpdate       runs in the next frame, after the updates;
//   AddActionOnLateUpdate   runs in the next frame, after the late updates;
//   AddActionOnFixedUpdate  runs at the next physics step (none while the time scale is 0).
// Actions run in the order added. Actions added while no container exists wait, in order, and go
// to the queues of the next container that wakes; none is lost. Make sure one exists with
// `MainThreadActionContainer::Instance()` on the main thread before services start.
#include <functional>
#include <string_view>

#include "game/kit/framework_singleton.h"

namespace VedazEvarav {

class MainThreadActionContainer : public SingletonComponent<MainThreadActionContainer> {
public:
    static constexpr std::string_view kTypeName = "MainThreadActionContainer";

    // Any thread.
    static void AddActionOnUpdate(std::function<void()> action);
    static void AddActionOnLateUpdate(std::function<void()> action);
    static void AddActionOnFixedUpdate(std::function<void()> action);

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
};

}  // namespace VedazEvarav
