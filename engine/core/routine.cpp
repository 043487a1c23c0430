/*
 * Runs coroutines from one wait to the next. An awaiter stores its wait in the promise together
 * with the current frame, Step asks WaitIsOver whether it has ended, and Resume lets the coroutine
 * run on to its next wait. A parent waiting on a child is stepped through that child. Begin has to
 * come first, because the waits read the clock it binds.
 */
#include "engine/core/routine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"

namespace engine {

// Routines are game logic; one that throws is ended and logged so the frame goes on.
void Routine::promise_type::unhandled_exception() {
    // Rethrowing is how the handler learns the exception's type. Since this function returns
    // normally, the coroutine goes on to its final suspend point and counts as done.
    try {
        throw;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown exception";
    }
    Log::Error("routine ended by an exception: " + failure);
}

// The frame held so far is destroyed and the source is left empty, so a coroutine frame has one
// owner at a time.
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (coro_) coro_.destroy();
        coro_ = std::exchange(other.coro_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (coro_) coro_.destroy();
}

void Routine::Resume() {
    // Cleared before resuming, because the coroutine stores its next wait while it runs and
    // clearing afterwards would erase that.
    coro_.promise().wait = std::monostate{};
    coro_.resume();
}

bool Routine::Begin(const FrameTime& time, const bool* stopped) {
    if (!coro_ || coro_.done()) return false;
    // The clock and the flag are kept by address, so both must outlive the routine.
    coro_.promise().time = &time;
    coro_.promise().stopped = stopped;
    Resume();
    return !coro_.done();
}

bool Routine::WaitIsOver(RoutinePhase phase) {
    auto& p = coro_.promise();
    const FrameTime& t = *p.time;
    const bool later = t.frameCount > p.waitBeganFrame;
    using namespace routine_detail;
    return std::visit(
        [&](auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, EndOfFrameWait>) {
                // `later` is not asked for here, so this wait can end in the frame it began in.
                return phase == RoutinePhase::EndOfFrame;
            } else if constexpr (std::is_same_v<W, std::monostate>) {
                return phase == RoutinePhase::Update && later;
            } else {
                if (phase != RoutinePhase::Update || !later) return false;
                if constexpr (std::is_same_v<W, FramesWait>) {
                    // Frames{3} begun in frame 10 stores 13 and resumes in frame 13.
                    return t.frameCount >= w.resumeFrame;
                } else if constexpr (std::is_same_v<W, TimeWait>) {
                    // The tolerance lets 30 frames of 1/60 s make half a second despite rounding.
                    const double now = w.scaled ? t.time : t.unscaledTime;
                    return now + 1e-6 >= w.until;
                } else if constexpr (std::is_same_v<W, ConditionWait>) {
                    return w.ready();
                } else if constexpr (std::is_same_v<W, OtherWait>) {
                    auto other = w.other.lock();
                    // An expired state counts as ended, so the waiter is not left hanging.
                    return !other || other->stopped || other->finished;
                } else {
                    return false;  // ChildWait is handled by Step
                }
            }
        },
        p.wait);
}

bool Routine::Step(RoutinePhase phase) {
    if (!coro_ || coro_.done()) return false;
    auto& p = coro_.promise();
    if (auto* child = std::get_if<routine_detail::ChildWait>(&p.wait)) {
        // Once the child ends, the parent resumes in this same phase without a WaitIsOver test.
        if (child->child->Step(phase)) return true;
        Resume();
        return !coro_.done();
    }
    if (!WaitIsOver(phase)) return true;
    Resume();
    return !coro_.done();
}

bool RoutineChildAwaiter::await_suspend(Routine::Coro parent) {
    // The child shares the parent's clock and stop flag, so StopRequested inside it sees a stop of
    // the outer routine.
    if (!child.Begin(*parent.promise().time, parent.promise().stopped)) return false;  // ended at once: go straight on
    // The awaiter holding `child` lives until the co_await expression finishes, so this pointer is
    // good for as long as the parent waits.
    parent.promise().BeginWait(routine_detail::ChildWait{&child});
    return true;
}

void Frames::await_suspend(Routine::Coro h) const {
    auto& p = h.promise();
    p.BeginWait(routine_detail::FramesWait{p.time->frameCount + count});
}

void Seconds::await_suspend(Routine::Coro h) const {
    auto& p = h.promise();
    p.BeginWait(routine_detail::TimeWait{p.time->time + seconds, true});
}

void RealSeconds::await_suspend(Routine::Coro h) const {
    auto& p = h.promise();
    p.BeginWait(routine_detail::TimeWait{p.time->unscaledTime + seconds, false});
}

void Until::Awaiter::await_suspend(Routine::Coro h) { h.promise().BeginWait(routine_detail::ConditionWait{std::move(wait.ready)}); }

void EndOfFrame::await_suspend(Routine::Coro h) const { h.promise().BeginWait(routine_detail::EndOfFrameWait{}); }

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->stopped && !s->finished;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Coro h) const { h.promise().BeginWait(routine_detail::OtherWait{handle.state_}); }

}  // namespace engine
