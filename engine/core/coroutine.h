#pragma once
// <coroutine>, or, with a C++ library that has only the Coroutines TS header (the web toolchain's),
// the same names from it under std, where the rest of the code looks for them.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
