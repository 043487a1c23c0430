/*
 * Keeps a shared state for each routine it has to advance and steps them in start order. Start
 * runs the first stretch at once and Step the later ones; both raise `running` around the call, so
 * a stop from inside just sets a flag and the frame is destroyed after it suspends. Entries are
 * erased only while no Step is under way, which keeps its indexes valid.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(const Component& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->routine = std::move(routine);
    state->owner = &owner;
    state->ownerLife = owner.LifeWeak();
    RoutineHandle handle{state};
    if (!state->routine.Valid()) {
        state->finished = true;
        return handle;
    }
    // Listed before its first run, so that a StopAll made by the routine itself finds it. One that
    // ends at once stays listed until a Step clears it out.
    entries_.push_back(state);
    state->running = true;
    const bool more = state->routine.Begin(time_, &state->stopped);
    state->running = false;
    if (!more) state->finished = true;
    if (state->finished || state->stopped) Release(*state);
    return handle;
}

void RoutineScheduler::Release(RoutineState& state) {
    if (state.running) return;  // released by the step that is running it, once it suspends
    // Assigning an empty Routine destroys the coroutine frame and the locals in it.
    state.routine = Routine();
    state.owner = nullptr;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto s = handle.State().lock()) {
        if (s->finished || s->stopped) return;
        s->stopped = true;
        Release(*s);
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& s : entries_) {
        if (s->owner == &owner && !s->stopped && !s->finished) {
            s->stopped = true;
            Release(*s);
        }
    }
}

void RoutineScheduler::StopEverything() {
    for (auto& s : entries_) {
        s->stopped = true;
        Release(*s);
    }
    // During a Step the entries stay, marked as stopped, and the outermost Step erases them.
    if (stepping_ == 0) entries_.clear();
}

void RoutineScheduler::Step(RoutinePhase phase) {
    ++stepping_;
    // Routines started during this pass wait for the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference: the routine may start another, and the growing vector would
        // move its elements.
        std::shared_ptr<RoutineState> s = entries_[i];
        if (s->stopped || s->finished) continue;
        // The life token is tested instead of `owner`, which may point to a destroyed component.
        if (s->ownerLife.expired()) {  // owner destroyed without stopping us
            s->stopped = true;
            Release(*s);
            continue;
        }
        s->running = true;
        const bool more = s->routine.Step(phase);
        s->running = false;
        if (!more) s->finished = true;
        if (s->finished || s->stopped) Release(*s);
    }
    --stepping_;
    if (stepping_ == 0) {
        std::erase_if(entries_, [](const auto& s) { return s->stopped || s->finished; });
    }
}

std::size_t RoutineScheduler::Count() const {
    // Ended entries can linger until the next cleanup, so the vector's size would count too many.
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& s) { return !s->stopped && !s->finished; }));
}

std::size_t RoutineScheduler::CountOwnedBy(const Component& owner) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& s) { return s->owner == &owner && !s->stopped && !s->finished; }));
}

}  // namespace engine
