/*
 * Takes actions from other threads and passes them to the scene's three main-thread queues. Under
 * one mutex, an added action either goes straight to the bound queue or is parked in a waiting
 * list. Waking the container binds the queues and empties the waiting lists into them, and
 * destroying it unbinds them, so later actions are parked again.
 */
#include "game/kit/main_thread_action_container.h"

#include <mutex>
#include <vector>

#include "engine/core/action_queue.h"
#include "engine/core/scene.h"

namespace VedazEvarav {
namespace {

enum QueueKind { kUpdate, kLateUpdate, kFixedUpdate, kQueueCount };

// Where actions go, guarded so that a thread never adds to the queues of a container (and scene)
// that is being destroyed.
struct Binding {
    std::mutex mutex;
    // Null while no container is bound; the three pointers are set and cleared together under
    // `mutex`.
    engine::ActionQueue* queues[kQueueCount] = {};
    std::vector<std::function<void()>> waiting[kQueueCount];
};

Binding& TheBinding() {
    static Binding binding;
    return binding;
}

void Add(QueueKind kind, std::function<void()> action) {
    if (!action) return;
    Binding& b = TheBinding();
    std::lock_guard lock(b.mutex);
    if (b.queues[kind]) {
        b.queues[kind]->Add(std::move(action));
    } else {
        b.waiting[kind].push_back(std::move(action));
    }
}

}  // namespace

void MainThreadActionContainer::AddActionOnUpdate(std::function<void()> action) { Add(kUpdate, std::move(action)); }
void MainThreadActionContainer::AddActionOnLateUpdate(std::function<void()> action) { Add(kLateUpdate, std::move(action)); }
void MainThreadActionContainer::AddActionOnFixedUpdate(std::function<void()> action) { Add(kFixedUpdate, std::move(action)); }

void MainThreadActionContainer::OnSingletonAwake() {
    engine::Scene& scene = GetScene();
    Binding& b = TheBinding();
    std::lock_guard lock(b.mutex);
    b.queues[kUpdate] = &scene.FrameQueue();
    b.queues[kLateUpdate] = &scene.AfterUpdateQueue();
    b.queues[kFixedUpdate] = &scene.PhysicsQueue();
    // Still under the lock that bound the queues, so an action added by another thread meanwhile
    // lands behind those that waited.
    for (int k = 0; k < kQueueCount; ++k) {
        for (auto& action : b.waiting[k]) b.queues[k]->Add(std::move(action));
        b.waiting[k].clear();
    }
}

void MainThreadActionContainer::OnSingletonDestroy() {
    Binding& b = TheBinding();
    std::lock_guard lock(b.mutex);
    for (auto*& q : b.queues) q = nullptr;
}

}  // namespace VedazEvarav
