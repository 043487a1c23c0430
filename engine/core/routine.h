#pragma once
// Routines: step-wise procedures written as C++20 coroutines and advanced once per frame by the
// scene's scheduler on behalf of the component that started them.
//
//   engine::Routine Blink(Lamp& lamp) {
//       for (;;) { lamp.Toggle(); co_await engine::Seconds(0.5f); }
//   }
//   StartRoutine(Blink(*this));
//
// A routine runs to its first wait as soon as it is started. Each wait below is first tested on the
// frame after the one it began in (end-of-frame waits excepted), at the frame's routine phase;
// end-of-frame waits resume at the frame's last phase. A routine created but never started does
// nothing. Destroying a Routine destroys its coroutine frame: its pending steps never run.
//
// Write routines as functions taking their inputs by value (or a component by reference, since a
// routine never outlives its owner). A lambda coroutine must not capture: the lambda object dies
// before the routine's first resume.
//
// Temporaries in a co_await expression: GCC 12 destroys some of them twice (a lambda, or an object
// made inside braces, that owns something: a Handle, a shared_ptr, a std::function, a string),
// which corrupts the heap when the routine resumes or is stopped. The waiters that own something
// (Until, RoutineHandle) can therefore only be awaited by name: awaiting a temporary one does not
// compile. Make the waiter on the line before and await the named object:
//
//   engine::Until plugged{[socket] { return !socket || socket->IsConnecting(); }};  // socket: a Handle
//   co_await plugged;
//
// Waits made from numbers (Frames{n}, Seconds(s), EndOfFrame{}) are safe inline; so is awaiting a
// routine call whose arguments are named.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/coroutine.h"
#include "engine/core/frame_time.h"

namespace engine {

class Routine;
struct RoutineState;

enum class RoutinePhase { Update, EndOfFrame };

namespace routine_detail {

struct FramesWait { std::int64_t resumeFrame; };
struct TimeWait { double until; bool scaled; };
struct ConditionWait { std::function<bool()> ready; };
struct EndOfFrameWait {};
struct ChildWait { Routine* child; };
struct OtherWait { std::weak_ptr<RoutineState> other; };

using Wait = std::variant<std::monostate, FramesWait, TimeWait, ConditionWait, EndOfFrameWait, ChildWait, OtherWait>;

}  // namespace routine_detail

class Routine {
public:
    struct promise_type {
        const FrameTime* time = nullptr;
        routine_detail::Wait wait;
        std::int64_t waitBeganFrame = 0;
        const bool* stopped = nullptr;  // the scheduler's flag for the routine this one runs under
        std::string failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        void BeginWait(routine_detail::Wait w) {
            wait = std::move(w);
            waitBeganFrame = time ? time->frameCount : 0;
        }
    };
    using Coro = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : coro_(std::exchange(other.coro_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(coro_); }
    bool Done() const { return !coro_ || coro_.done(); }

    // Binds the routine to a clock (and to the stop flag of the routine it runs under) and runs it
    // to its first wait. Returns true while it has more to do.
    bool Begin(const FrameTime& time, const bool* stopped = nullptr);
    // Resumes the routine (or the child it waits on) if its wait is over in this phase.
    // Returns true while it has more to do.
    bool Step(RoutinePhase phase);

private:
    friend struct RoutineChildAwaiter;
    explicit Routine(Coro coro) : coro_(coro) {}
    bool WaitIsOver(RoutinePhase phase);
    void Resume();

    Coro coro_{};
};

// Awaiting a Routine runs it as a child: it starts at once, and the parent resumes on the step
// in which the child ends.
struct RoutineChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Coro parent);
    void await_resume() const noexcept {}
};
inline RoutineChildAwaiter operator co_await(Routine&& child) { return RoutineChildAwaiter{std::move(child)}; }

// --- waits -------------------------------------------------------------------------------------

// Resume after `count` frames; with 0, do not wait at all.
struct Frames {
    std::int64_t count = 1;
    bool await_ready() const noexcept { return count <= 0; }
    void await_suspend(Routine::Coro h) const;
    void await_resume() const noexcept {}
};
inline Frames NextFrame() { return Frames{1}; }

// Resume once `seconds` of scaled time (which stops at time scale 0) have passed.
struct Seconds {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Coro h) const;
    void await_resume() const noexcept {}
};

// Resume once `seconds` of unscaled (real) time have passed.
struct RealSeconds {
    double seconds;
    explicit RealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Coro h) const;
    void await_resume() const noexcept {}
};

// Resume on the first routine phase at which `ready()` returns true (tested once per frame).
// Awaited by name only (see the top of this file).
struct Until {
    std::function<bool()> ready;

    struct Awaiter {
        Until& wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Coro h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & { return Awaiter{*this}; }
    Awaiter operator co_await() && = delete;
};

// Resume at the end of the current frame, after drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Coro h) const;
    void await_resume() const noexcept {}
};

// Whether the routine running this code (or the one it runs under as a child) has been stopped,
// read without waiting. A stop takes effect at the routine's next wait, so a routine that calls
// out twice in one step checks this in between: `if (co_await engine::StopRequested{}) co_return;`
struct StopRequested {
    bool stopped = false;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Coro h) noexcept {
        stopped = h.promise().stopped && *h.promise().stopped;
        return false;
    }
    bool await_resume() const noexcept { return stopped; }
};

// The clock the routine runs on, read without waiting: `const FrameTime& t = co_await engine::CurrentTime{};`
struct CurrentTime {
    const FrameTime* time = nullptr;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Coro h) noexcept {
        time = h.promise().time;
        return false;
    }
    const FrameTime& await_resume() const noexcept { return *time; }
};

// A running routine started elsewhere; awaiting it resumes once it has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    const std::weak_ptr<RoutineState>& State() const { return state_; }

    // Awaited by name only (see the top of this file).
    struct Awaiter {
        const RoutineHandle& handle;
        bool await_ready() const noexcept { return !handle.IsRunning(); }
        void await_suspend(Routine::Coro h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const& { return Awaiter{*this}; }
    Awaiter operator co_await() && = delete;

private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
