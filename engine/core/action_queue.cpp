/*
 * Two lists trade places under the lock, so actions run with the mutex free and may call Add
 * themselves.
 */
#include "engine/core/action_queue.h"

namespace engine {

void ActionQueue::Add(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(action));
    pending_.store(true, std::memory_order_release);
}

void ActionQueue::Run() {
    if (!pending_.load(std::memory_order_acquire)) return;
    {
        std::lock_guard lock(mutex_);
        running_.swap(queued_);
        // Cleared under the same lock Add sets it under, so no newly added action loses its flag.
        pending_.store(false, std::memory_order_release);
    }
    for (auto& action : running_) action();
    running_.clear();
}

std::size_t ActionQueue::Size() const {
    std::lock_guard lock(mutex_);
    return queued_.size();
}

}  // namespace engine
