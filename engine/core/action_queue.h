#pragma once
// A queue of actions handed to the main thread. Adding may happen on any thread: the action is
// appended under the lock and a pending flag is set. When the owner runs the queue and the flag is
// set, the actions are moved under the lock to a second list, the flag is cleared, and the moved
// actions run outside the lock in the order they were added. Actions added while they run wait for
// the next run.
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class ActionQueue {
public:
    void Add(std::function<void()> action);
    void Run();
    bool Pending() const { return pending_.load(std::memory_order_acquire); }
    std::size_t Size() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queued_;
    std::vector<std::function<void()>> running_;
    std::atomic<bool> pending_{false};
};

}  // namespace engine
