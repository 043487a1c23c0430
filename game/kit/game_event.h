#pragma once
// The kit's event: a list of listeners with add, remove and raise. Parameterless (`GameEvent<>`),
// with one argument (`GameEvent<bool>`, `<int>`, `<std::int64_t>`, `<float>`, `<glm::vec2>`, an
// object pointer) or with two (`GameEvent<A, B>`).
//
//   GameEvent<> OnConnected;
//   ListenerId id = OnConnected.Add([this] { Charge(); });
//   OnConnected.Add(*this, [this] { Charge(); });   // dropped once this component is destroyed
//   OnConnected.Raise();
//   OnConnected.Remove(id);
//
// Raising walks a snapshot of the listeners: listeners added during a raise wait for the next one,
// and a listener removed during a raise (by itself or by another) is not called after its removal.
// The listener list is shared, so a listener or a waiting routine may outlive the event safely.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace QuillonUtilities {

// 0 is never issued, so it can mean "no listener".
using ListenerId = std::uint64_t;

namespace event_detail {

template <class... Args>
struct ListenerList {
    struct Entry {
        ListenerId id;
        std::function<void(Args...)> call;
        std::weak_ptr<engine::LifeToken> ownerLife;
        bool hasOwner = false;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    ListenerId nextId = 1;

    ListenerId Add(std::function<void(Args...)> call, const engine::Object* owner) {
        if (!call) return 0;
        auto entry = std::make_shared<Entry>();
        entry->id = nextId++;
        entry->call = std::move(call);
        if (owner) {
            entry->ownerLife = owner->LifeWeak();
            entry->hasOwner = true;
        }
        entries.push_back(std::move(entry));
        return entries.back()->id;
    }

    bool Remove(ListenerId id) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries.erase(it);
                return true;
            }
        }
        return false;
    }
};

}  // namespace event_detail

// Removes its listener when destroyed; harmless when the event is already gone.
class ScopedListener {
public:
    ScopedListener() = default;
    explicit ScopedListener(std::function<void()> remove) : remove_(std::move(remove)) {}
    ScopedListener(ScopedListener&& other) noexcept : remove_(std::exchange(other.remove_, {})) {}
    ScopedListener& operator=(ScopedListener&& other) noexcept {
        if (this != &other) {
            Reset();
            remove_ = std::exchange(other.remove_, {});
        }
        return *this;
    }
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;
    ~ScopedListener() { Reset(); }

    void Reset() {
        if (auto remove = std::exchange(remove_, {})) remove();
    }

private:
    std::function<void()> remove_;
};

// A reference to an event that does not keep it alive: listening through it after the event is
// gone does nothing.
template <class... Args>
class WeakGameEvent {
public:
    WeakGameEvent() = default;
    explicit WeakGameEvent(std::weak_ptr<event_detail::ListenerList<Args...>> list) : list_(std::move(list)) {}

    bool Alive() const { return !list_.expired(); }

    [[nodiscard]] ScopedListener Listen(std::function<void(Args...)> listener) const {
        auto list = list_.lock();
        if (!list) return {};
        const ListenerId id = list->Add(std::move(listener), nullptr);
        if (id == 0) return {};
        return ScopedListener([weak = list_, id] {
            if (auto l = weak.lock()) l->Remove(id);
        });
    }

private:
    std::weak_ptr<event_detail::ListenerList<Args...>> list_;
};

template <class... Args>
class GameEvent {
    static_assert(sizeof...(Args) <= 2, "the kit's events carry at most two arguments");

public:
    using Listener = std::function<void(Args...)>;

    constexpr GameEvent() noexcept = default;
    GameEvent(GameEvent&&) noexcept = default;
    GameEvent& operator=(GameEvent&&) noexcept = default;
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;

    // Returns the id to remove it with, or 0 (and adds nothing) for an empty listener.
    ListenerId Add(Listener listener) { return List().Add(std::move(listener), nullptr); }
    // A listener bound to `owner` (a component or object): it is skipped and dropped once the owner
    // is destroyed, so a listener that uses its owner never runs on a dead one.
    ListenerId Add(const engine::Object& owner, Listener listener) { return List().Add(std::move(listener), &owner); }
    // Added for as long as the returned token lives.
    [[nodiscard]] ScopedListener Listen(Listener listener) { return Weak().Listen(std::move(listener)); }
    // False when no listener has this id (already removed, or never added here).
    bool Remove(ListenerId id) { return list_ && list_->Remove(id); }
    void Clear() {
        if (!list_) return;
        for (auto& e : list_->entries) e->removed = true;
        list_->entries.clear();
    }
    // Listeners that would be called now.
    std::size_t Count() const {
        if (!list_) return 0;
        std::size_t n = 0;
        for (const auto& e : list_->entries) n += !(e->hasOwner && e->ownerLife.expired());
        return n;
    }

    void Raise(Args... args) {
        if (!list_) return;
        // Held for the whole raise: a listener may destroy the object that owns this event.
        auto list = list_;
        const auto snapshot = list->entries;
        for (const auto& entry : snapshot) {
            if (entry->removed) continue;
            if (entry->hasOwner && entry->ownerLife.expired()) {
                list->Remove(entry->id);
                continue;
            }
            entry->call(args...);
        }
    }

    WeakGameEvent<Args...> Weak() { return WeakGameEvent<Args...>(std::weak_ptr<event_detail::ListenerList<Args...>>(ListPtr())); }

private:
    event_detail::ListenerList<Args...>& List() { return *ListPtr(); }
    const std::shared_ptr<event_detail::ListenerList<Args...>>& ListPtr() {
        if (!list_) list_ = std::make_shared<event_detail::ListenerList<Args...>>();
        return list_;
    }

    // Made on first use, so an event that no one listens to costs nothing and a static event is
    // constant-initialised.
    std::shared_ptr<event_detail::ListenerList<Args...>> list_;
};

}  // namespace QuillonUtilities
