#pragma once
// Events held until their backend has started. The queue is bounded: when it is full, the oldest
// event is dropped with one log line naming it, so a backend that never starts costs a fixed
// amount of memory instead of growing without end.
#include <cstddef>
#include <deque>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace VedazEvarav::Analytics {

template <class T>
class PendingEvents {
public:
    static constexpr std::size_t kDefaultCapacity = 100;

    // `backend` names the backend in the log line.
    explicit PendingEvents(std::string backend, std::size_t capacity = kDefaultCapacity)
        : backend_(std::move(backend)), capacity_(capacity < 1 ? 1 : capacity) {}

    void SetCapacity(std::size_t capacity) { capacity_ = capacity < 1 ? 1 : capacity; }
    std::size_t Capacity() const { return capacity_; }

    // `eventName` names the event in the log line when it is the one dropped later.
    void Push(std::string eventName, T item) {
        while (items_.size() >= capacity_) {
            engine::Log::Warning("analytics: " + backend_ + " has not started and already holds " + std::to_string(capacity_) +
                                 " events; the oldest (" + items_.front().first + ") is dropped");
            items_.pop_front();
        }
        items_.emplace_back(std::move(eventName), std::move(item));
    }

    bool Empty() const { return items_.empty(); }
    std::size_t Size() const { return items_.size(); }
    const T& Front() const { return items_.front().second; }
    const std::string& FrontName() const { return items_.front().first; }
    T PopFront() {
        T item = std::move(items_.front().second);
        items_.pop_front();
        return item;
    }
    void Clear() { items_.clear(); }

private:
    std::string backend_;
    std::size_t capacity_;
    std::deque<std::pair<std::string, T>> items_;
};

}  // namespace VedazEvarav::Analytics
