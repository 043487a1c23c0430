#pragma once
// A multicast event an adapter raises on whichever thread its SDK answers on. Listeners are added
// and removed under a lock and called outside it, from a snapshot, so a raise on a worker thread
// never races an add on the main thread. A listener must itself be safe on the raising thread
// (the ad manager's hand their work to the main thread).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace VedazEvarav::Ads {

template <class... Args>
class AdEvent {
public:
    using Listener = std::function<void(Args...)>;

    std::uint64_t Add(Listener listener) {
        if (!listener) return 0;
        std::lock_guard lock(mutex_);
        listeners_.emplace_back(++lastId_, std::make_shared<Listener>(std::move(listener)));
        return lastId_;
    }
    void Remove(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        listeners_.clear();
    }
    void Raise(Args... args) const {
        std::vector<std::shared_ptr<Listener>> snapshot;
        {
            std::lock_guard lock(mutex_);
            for (const auto& entry : listeners_) snapshot.push_back(entry.second);
        }
        for (const auto& listener : snapshot) (*listener)(args...);
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return listeners_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<Listener>>> listeners_;
    std::uint64_t lastId_ = 0;
};

}  // namespace VedazEvarav::Ads
