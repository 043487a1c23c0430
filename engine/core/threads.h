#pragma once
// Whether this build can start threads. The web build cannot (a page without cross-origin
// isolation has no shared memory); what runs on a worker elsewhere runs inline there.
namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine
