// Compiled by the must-not-compile checks (CMakeLists.txt beside it): with AWAIT_BY_NAME it must
// compile, without it the compiler must refuse it, because awaiting a temporary owning waiter is the
// GCC 12 trap that destroys the waiter's lambda twice.
#include <memory>

#include "engine/core/routine.h"

engine::Routine WaitsForTheCount(std::shared_ptr<int> count, engine::RoutineHandle other) {
#ifdef AWAIT_BY_NAME
    engine::Until counted{[count] { return *count > 2; }};
    co_await counted;
    co_await other;
#elif defined(AWAIT_TEMPORARY_HANDLE)
    co_await engine::RoutineHandle(other.State());
#else
    co_await engine::Until{[count] { return *count > 2; }};
#endif
}
