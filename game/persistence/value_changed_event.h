#pragma once
// The change event of a stored value: listeners run in the order they were added, each with the
// new value. A listener may add or remove listeners while the event runs; the running raise reaches
// the listeners present when it began, minus those removed meanwhile. The calls are those of the
// kit's GameEvent, so either can stand for the other.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class ValueChangedEvent {
public:
    using Listener = std::function<void(const T&)>;
    using ListenerId = std::uint64_t;

    // The id removes the listener again; 0 (nothing added) for an empty listener.
    ListenerId Add(Listener listener) {
        if (!listener) return 0;
        ListenerId id = nextId_++;
        listeners_.push_back(std::make_shared<Slot>(Slot{id, std::move(listener), false}));
        return id;
    }

    // False when no listener has this id.
    bool Remove(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                listeners_.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& slot : listeners_) slot->removed = true;
        listeners_.clear();
    }

    std::size_t Count() const { return listeners_.size(); }

    void Raise(const T& value) {
        const std::vector<std::shared_ptr<Slot>> present = listeners_;
        for (const auto& slot : present) {
            if (!slot->removed) slot->listener(value);
        }
    }

private:
    struct Slot {
        ListenerId id;
        Listener listener;
        bool removed;
    };

    std::vector<std::shared_ptr<Slot>> listeners_;
    ListenerId nextId_ = 1;
};
