#pragma once
// The ad manager's load queue: a max-heap of actions by priority (parent of slot i at (i - 1) / 2).
// Equal priorities come out in no fixed order.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace VedazEvarav::Ads {

struct PriorityAction {
    std::int32_t Priority = 0;
    std::function<void()> Action;
};

class PriorityQueue {
public:
    void Enqueue(PriorityAction item) {
        heap_.push_back(std::move(item));
        std::size_t i = heap_.size() - 1;
        while (i > 0) {
            const std::size_t parent = (i - 1) / 2;
            if (heap_[parent].Priority >= heap_[i].Priority) break;
            std::swap(heap_[parent], heap_[i]);
            i = parent;
        }
    }
    // An element of highest priority; none when empty.
    std::optional<PriorityAction> Dequeue() {
        if (heap_.empty()) return std::nullopt;
        PriorityAction top = std::move(heap_.front());
        heap_.front() = std::move(heap_.back());
        heap_.pop_back();
        std::size_t i = 0;
        for (;;) {
            const std::size_t left = 2 * i + 1, right = left + 1;
            std::size_t largest = i;
            if (left < heap_.size() && heap_[left].Priority > heap_[largest].Priority) largest = left;
            if (right < heap_.size() && heap_[right].Priority > heap_[largest].Priority) largest = right;
            if (largest == i) break;
            std::swap(heap_[i], heap_[largest]);
            i = largest;
        }
        return top;
    }
    std::size_t Count() const { return heap_.size(); }
    bool Empty() const { return heap_.empty(); }
    void Clear() { heap_.clear(); }

private:
    std::vector<PriorityAction> heap_;
};

}  // namespace VedazEvarav::Ads
