#pragma once
// std's coroutine support under its C++20 names. The browser's compiler ships it only as the Coroutines
// TS (<experimental/coroutine>); there its names are brought into std, so routine code reads the same
// everywhere.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
